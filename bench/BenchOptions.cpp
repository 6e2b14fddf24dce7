/*
 * Turns the command line into a BenchOptions by starting from the struct's defaults and letting
 * each argument overwrite its field. An unknown argument ends the process through Usage with exit
 * code 2. The loop index is shared with the code that reads values, which moves it past whatever
 * it consumes. Checks across fields come last, once the arguments have all been read.
 */
#include "bench/BenchOptions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {
namespace {

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: velmora_bench [--runs N] [--rows N...] [--large-runs N | --no-large] [--no-peak]\n"
                 "       velmora_bench --drift [CALLS] [--rows N]\n");
    std::exit(2);
}

// Digits alone count, so "-5" and an empty argument are both refused.
bool IsNumber(const char* text) {
    if (!*text) return false;
    for (const char* c = text; *c; ++c)
        if (*c < '0' || *c > '9') return false;
    return true;
}

// Leaves i on the value it consumed, so the caller's ++i lands on the next option.
int Number(int argc, char** argv, int& i) {
    if (i + 1 >= argc || !IsNumber(argv[i + 1])) Usage();
    return std::atoi(argv[++i]);
}

}  // namespace

BenchOptions ReadOptions(int argc, char** argv) {
    BenchOptions options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--runs") == 0) {
            options.runs = Number(argc, argv, i);
        } else if (std::strcmp(arg, "--rows") == 0) {
            // The defaults go first, so `--rows` with no number leaves the list empty and is
            // refused below. A second `--rows` replaces the first.
            options.rows.clear();
            while (i + 1 < argc && IsNumber(argv[i + 1])) options.rows.push_back(std::atoi(argv[++i]));
        } else if (std::strcmp(arg, "--large-runs") == 0) {
            options.largeRuns = Number(argc, argv, i);
        } else if (std::strcmp(arg, "--no-large") == 0) {
            options.largeRuns = 0;
        } else if (std::strcmp(arg, "--no-peak") == 0) {
            options.peak = false;
        } else if (std::strcmp(arg, "--drift") == 0) {
            // The count is optional: in `--drift --rows 6` the next argument is not a number, so
            // 1000 is used and `--rows` is left for the next turn.
            options.driftCalls = i + 1 < argc && IsNumber(argv[i + 1]) ? std::atoi(argv[++i]) : 1000;
        } else if (std::strcmp(arg, "--peak-child") == 0 && i + 3 < argc) {
            options.peakChild = argv[++i];
            options.childTable = argv[++i];
            options.childRows = std::atoi(argv[++i]);
        } else {
            Usage();
        }
    }
    // std::unique drops neighbouring duplicates, so the sort must come first: 1000 6 1000 becomes
    // 6 1000. Callers also rely on the order, taking front() as the smallest table and back() as
    // the largest.
    std::sort(options.rows.begin(), options.rows.end());
    options.rows.erase(std::unique(options.rows.begin(), options.rows.end()), options.rows.end());
    if (options.runs < 1 || options.rows.empty() || options.rows.front() < 1) Usage();
    if (options.driftCalls < 0) Usage();
    return options;
}

}  // namespace bench
