// The bench's command line.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct BenchOptions {
    int runs = 7;                              // timed runs per table size
    std::vector<int> rows{6, 1000, 10000, 100000};
    int largeRuns = 2;                         // runs of each large-value case; 0 leaves them out
    bool peak = true;                          // peak working set at the largest size
    int driftCalls = 0;                        // > 0: the drift mode alone, with this many SPSet calls

    // Set in a process the bench started to measure one peak working set.
    std::string peakChild;                     // "library" or "floor"
    std::string childTable;
    int childRows = 0;
};

// Exits with a usage text on a bad command line.
BenchOptions ReadOptions(int argc, char** argv);

}  // namespace bench
