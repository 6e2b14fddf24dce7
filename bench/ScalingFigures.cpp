/*
 * Runs SPSet and the floor on every table, round after round, and prints two tables of medians.
 * The first gives the time to each moment per size; the second subtracts neighbouring sizes to get
 * a cost per row, which removes the fixed cost of a call. Run i of one size is compared with run i
 * of the next, so the series must keep the order of the rounds. RunScaling fills them, and the
 * helpers above it only reduce and print.
 */
#include "bench/ScalingFigures.h"

#include <cstdio>

#include "bench/Summary.h"

namespace bench {
namespace {

// The runs of one table size; entry i of both vectors comes from the same round.
struct Series {
    std::vector<ShowTimes> library, floor;
};

using Moment = double ShowTimes::*;

struct NamedMoment {
    const char* name;
    Moment moment;
};

// The order matters: the per-row table in RunScaling picks entries 0 and 2 by index.
const NamedMoment kMoments[] = {
    {"window made", &ShowTimes::made},
    {"show starts", &ShowTimes::showStarts},
    {"shown", &ShowTimes::shown},
};

std::vector<double> Pick(const std::vector<ShowTimes>& runs, Moment moment) {
    std::vector<double> values;
    for (const ShowTimes& run : runs) values.push_back(run.*moment);
    return values;
}

// Microseconds per row between two sizes, run by run (the runs of one round
// are paired).
std::vector<double> PerRow(const std::vector<ShowTimes>& small, const std::vector<ShowTimes>& large, Moment moment,
                           int extraRows) {
    // With 30 ms at 1000 rows and 50 ms at 2000, a run gives (50 - 30) * 1000 / 1000 = 20
    // microseconds per row. A single value may be negative when noise outweighs the extra rows.
    // extraRows must not be 0, so neighbouring tables need different sizes.
    std::vector<double> values;
    for (std::size_t i = 0; i < small.size() && i < large.size(); ++i)
        values.push_back((large[i].*moment - small[i].*moment) * 1000.0 / extraRows);
    return values;
}

void PrintLine(const char* first, const char* moment, const std::vector<double>& library,
               const std::vector<double>& floor) {
    // The last column is the ratio of the two medians, not the median of the ratios run by run.
    const Summary a = Summarize(library), b = Summarize(floor);
    std::printf("%-16s %-12s %-28s %-28s %.2f\n", first, moment, Format(a).c_str(), Format(b).c_str(),
                a.median / b.median);
}

}  // namespace

void RunScaling(BenchSession& session, std::vector<ChannelTable>& tables, int runs) {
    std::vector<Series> series(tables.size());
    // Round -1 is the warm-up: the library's first call adopts the host
    // window and registers its classes, and the driver warms its caches.
    // SPSet and the floor take turns in going first.
    for (int round = -1; round < runs; ++round) {
        // Round 0 starts with SPSet, round 1 with the floor. In the warm-up, -1 % 2 is -1 in C++,
        // so the floor goes first there.
        const bool libraryFirst = round % 2 == 0;
        for (std::size_t t = 0; t < tables.size(); ++t) {
            ShowTimes library, floor;
            for (int turn = 0; turn < 2; ++turn) {
                if ((turn == 0) == libraryFirst) library = session.Library(tables[t]);
                else floor = session.Floor(tables[t]);
                BenchSession::Settle();
            }
            // The warm-up goes through every table before its times are dropped, so each size has
            // been read once by both sides before it counts.
            if (round < 0) continue;
            series[t].library.push_back(library);
            series[t].floor.push_back(floor);
        }
    }

    std::printf("time from the start to each moment, %d runs per size after one warm-up, SPSet and floor in\n"
                "alternating order; median [min .. max] in ms, ratio of the medians\n\n",
                runs);
    std::printf("%-16s %-12s %-28s %-28s %s\n", "rows", "moment", "SPSet", "floor", "SPSet/floor");
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const std::string rows = std::to_string(tables[t].Rows());
        bool first = true;
        for (const NamedMoment& m : kMoments) {
            PrintLine(first ? rows.c_str() : "", m.name, Pick(series[t].library, m.moment),
                      Pick(series[t].floor, m.moment));
            first = false;
        }
    }

    // A single size has no neighbour to subtract.
    if (tables.size() < 2) return;
    std::printf("\ncost per row between sizes, (T(b) - T(a)) / (b - a) run by run, in microseconds\n\n");
    std::printf("%-16s %-12s %-28s %-28s %s\n", "rows a -> b", "moment", "SPSet", "floor", "SPSet/floor");
    // Each size is set against the one before it: 100, 1000 and 5000 rows give "100 -> 1000" and
    // "1000 -> 5000".
    for (std::size_t t = 1; t < tables.size(); ++t) {
        const int a = tables[t - 1].Rows(), b = tables[t].Rows();
        const std::string span = std::to_string(a) + " -> " + std::to_string(b);
        bool first = true;
        for (const NamedMoment& m : {kMoments[0], kMoments[2]}) {
            PrintLine(first ? span.c_str() : "", m.name,
                      PerRow(series[t - 1].library, series[t].library, m.moment, b - a),
                      PerRow(series[t - 1].floor, series[t].floor, m.moment, b - a));
            first = false;
        }
    }
}

}  // namespace bench
