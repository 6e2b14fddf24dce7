/*
 * Runs SPSet and the floor side by side many times in one process, then compares the first calls
 * with the last ones. RunDrift collects both series in call order and takes the working set at two
 * points; PrintMoment cuts the same two windows out of each series and prints their medians.
 * Because the floor runs under the same conditions, a slowdown that hits both can be told from one
 * that hits SPSet alone.
 */
#include "bench/DriftFigures.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/ProcessMemory.h"
#include "bench/Summary.h"

namespace bench {
namespace {

constexpr int kWindow = 100;  // calls compared at each end

using Moment = double ShowTimes::*;

// Reads runs[from] up to runs[from + count - 1] without a bounds check, so the caller has to keep
// from + count within the size.
Summary SummarizeSlice(const std::vector<ShowTimes>& runs, Moment moment, std::size_t from, std::size_t count) {
    std::vector<double> values;
    for (std::size_t i = from; i < from + count; ++i) values.push_back(runs[i].*moment);
    return Summarize(values);
}

void PrintMoment(const char* name, Moment moment, const std::vector<ShowTimes>& library,
                 const std::vector<ShowTimes>& floor, std::size_t window) {
    // Zero-based start of the closing window: with 250 calls and a window of 100 it is 150,
    // printed as "calls 151-250".
    const std::size_t last = library.size() - window;
    const Summary firstLibrary = SummarizeSlice(library, moment, 0, window);
    const Summary lastLibrary = SummarizeSlice(library, moment, last, window);
    const Summary firstFloor = SummarizeSlice(floor, moment, 0, window);
    const Summary lastFloor = SummarizeSlice(floor, moment, last, window);
    const std::string firstCalls = "calls 1-" + std::to_string(window);
    const std::string lastCalls = "calls " + std::to_string(last + 1) + "-" + std::to_string(library.size());
    std::printf("%-12s %-16s %-28s %-28s %.2f\n", name, firstCalls.c_str(), Format(firstLibrary).c_str(),
                Format(firstFloor).c_str(), firstLibrary.median / firstFloor.median);
    std::printf("%-12s %-16s %-28s %-28s %.2f\n", "", lastCalls.c_str(), Format(lastLibrary).c_str(),
                Format(lastFloor).c_str(), lastLibrary.median / lastFloor.median);
    // The last column divides the two ratios above it. If SPSet goes from 20 to 30 ms and the
    // floor from 10 to 12, the line reads 1.50, 1.20 and 1.25: the growth left once the floor's
    // own is taken out.
    std::printf("%-12s %-16s %-28.2f %-28.2f %.2f\n", "", "last / first", lastLibrary.median / firstLibrary.median,
                lastFloor.median / firstFloor.median,
                (lastLibrary.median / lastFloor.median) / (firstLibrary.median / firstFloor.median));
}

}  // namespace

void RunDrift(BenchSession& session, ChannelTable& table, int calls) {
    // At most half the calls at each end, so that the two never overlap.
    const std::size_t window = static_cast<std::size_t>(std::min(kWindow, std::max(1, calls / 2)));
    // One untimed call of each first: the library's first call adopts the
    // host window and registers its classes.
    session.Library(table);
    BenchSession::Settle();
    session.Floor(table);
    BenchSession::Settle();

    std::vector<ShowTimes> library, floor;
    WorkingSet afterWindow{};
    for (int call = 0; call < calls; ++call) {
        for (int turn = 0; turn < 2; ++turn) {
            // Even calls run SPSet first and odd calls the floor first, so neither side always
            // follows the other. Each call adds one entry to both vectors, which keeps them
            // equally long.
            if ((turn == 0) == (call % 2 == 0)) library.push_back(session.Library(table));
            else floor.push_back(session.Floor(table));
            BenchSession::Settle();
        }
        if (static_cast<std::size_t>(call) + 1 == window) afterWindow = ReadWorkingSet();
    }
    const WorkingSet atEnd = ReadWorkingSet();

    std::printf("drift: %d SPSet calls at %d rows in one process after one warm-up, each beside a floor run\n"
                "(alternating order); median [min .. max] in ms\n\n",
                calls, table.Rows());
    std::printf("%-12s %-16s %-28s %-28s %s\n", "moment", "", "SPSet", "floor", "SPSet/floor");
    PrintMoment("show starts", &ShowTimes::showStarts, library, floor, window);
    PrintMoment("shown", &ShowTimes::shown, library, floor, window);
    std::printf("\nworking set after call %u: %.1f MB; after call %d: %.1f MB (peak %.1f MB)\n",
                static_cast<unsigned>(window), afterWindow.currentMb, calls, atEnd.currentMb, atEnd.peakMb);
}

}  // namespace bench
