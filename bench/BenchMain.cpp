// velmora_bench: how long SPSet takes to put the channel dialog on screen,
// from a few rows to many, against a floor that does the same work directly
// with ODBC and Win32 in the same process and run. Prints tables; it judges
// nothing. Run it with bench/run.sh.
//
//   velmora_bench.exe [--runs N] [--rows N...] [--large-runs N | --no-large] [--no-peak]
//   velmora_bench.exe --drift [CALLS] [--rows N]
#include <windows.h>

#include <cstdio>
#include <exception>
#include <vector>

#include "bench/BenchOptions.h"
#include "bench/BenchSession.h"
#include "bench/ChannelTable.h"
#include "bench/DriftFigures.h"
#include "bench/LargeValueFigures.h"
#include "bench/PeakWorkingSet.h"
#include "bench/ScalingFigures.h"
#include "bench/Screen.h"

namespace {

using namespace bench;

void PrintHeading() {
    std::printf("velmora_bench: SPSet until the dialog is on screen, against a floor of the same work done\n"
                "directly; SQLite over ODBC, %s, %d pixels per inch\n\n",
                WineVersion().c_str(), ScreenPixelsPerInch());
}

int Run(const BenchOptions& options) {
    hostdb::TempFolder folder;
    BenchSession session;
    PrintHeading();

    if (options.driftCalls > 0) {
        const int rows = options.rows.front();
        ChannelTable table(CreateChannelTable(folder, rows), rows);
        RunDrift(session, table, options.driftCalls);
        return 0;
    }

    std::vector<ChannelTable> tables;
    tables.reserve(options.rows.size());
    for (int rows : options.rows) tables.emplace_back(CreateChannelTable(folder, rows), rows);
    RunScaling(session, tables, options.runs);

    if (options.peak) {
        std::printf("\n");
        RunPeakWorkingSet(tables.back().DriverPath(), tables.back().Rows());
    }

    if (options.largeRuns > 0) {
        const int rows = options.rows.front();
        ChannelTable unusedColumn(CreateChannelTable(folder, rows, LargeValue::UnusedColumn), rows + 1);
        ChannelTable displayName(CreateChannelTable(folder, rows, LargeValue::DisplayName), rows + 1);
        std::printf("\n");
        RunLargeValues(session, tables.front(), unusedColumn, displayName, options.largeRuns);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const BenchOptions options = ReadOptions(argc, argv);
        if (!options.peakChild.empty()) return RunPeakChild(options.peakChild, options.childTable, options.childRows);
        return Run(options);
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "velmora_bench: %s\n", e.what());
        return 1;
    }
}
