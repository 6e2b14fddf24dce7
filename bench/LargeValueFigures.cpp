/*
 * Times SPSet on three tables in turn and prints each median beside its ratio to the plain table.
 */
#include "bench/LargeValueFigures.h"

#include <cstdio>
#include <vector>

#include "bench/Summary.h"

namespace bench {

void RunLargeValues(BenchSession& session, ChannelTable& plain, ChannelTable& unusedColumn,
                    ChannelTable& displayName, int runs) {
    struct Case {
        std::string name;
        ChannelTable* table;
        std::vector<double> shown;
    };
    const std::string megabyte = std::to_string(kLargeValueBytes / (1 << 20)) + " MB";
    std::vector<Case> cases = {
        {std::to_string(plain.Rows()) + " rows", &plain, {}},
        {"+ 1 row, " + megabyte + " text in a column not read", &unusedColumn, {}},
        {"+ 1 row, " + megabyte + " display name", &displayName, {}},
    };
    // No warm-up (the plain table had its own above); the order turns round
    // from run to run.
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            // Run 0 visits the cases as 0, 1, 2 and run 1 as 2, 1, 0, so a steady drift over time
            // does not always fall on the same case.
            Case& c = cases[run % 2 == 0 ? i : cases.size() - 1 - i];
            c.shown.push_back(session.Library(*c.table).shown);
            BenchSession::Settle();
        }
    }
    std::printf("large values: SPSet until shown, %d run%s each, median [min .. max] in ms; ratio to the plain table\n\n",
                runs, runs == 1 ? "" : "s");
    // Case 0 has to stay the plain table: its median divides every line, its own included, which
    // therefore reads 1.00.
    const Summary base = Summarize(cases[0].shown);
    for (const Case& c : cases) {
        const Summary s = Summarize(c.shown);
        std::printf("  %-40s %-32s %.2f\n", c.name.c_str(), Format(s).c_str(), s.median / base.median);
    }
}

}  // namespace bench
