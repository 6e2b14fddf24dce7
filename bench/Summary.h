// Median, least and greatest of a set of timed runs, in milliseconds.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct Summary {
    double median = 0, min = 0, max = 0;
};

Summary Summarize(std::vector<double> milliseconds);

// "12.345 [11.900 .. 13.020]"
std::string Format(const Summary& summary, int decimals = 2);

}  // namespace bench
