// velmora_bench: how long SPSet takes to put the channel dialog on screen,
// at a few rows and at many, against what the same work costs at the least.
// Prints a table; it judges nothing. Run it with bench/run.sh.
//
//   velmora_bench.exe [--runs N] [--rows SMALL LARGE]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "bench/ChannelTable.h"
#include "bench/DialogTiming.h"
#include "bench/OwnedWindow.h"
#include "bench/RawFloor.h"
#include "bench/Summary.h"
#include "bench/VisibleWindowWatcher.h"
#include "tests/wine/harness/MessagePump.h"

namespace {

using namespace bench;

struct Options {
    int runs = 7;
    int smallRows = 6;
    int largeRows = 10000;
};

Options ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            options.runs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--rows") == 0 && i + 2 < argc) {
            options.smallRows = std::atoi(argv[++i]);
            options.largeRows = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: velmora_bench [--runs N] [--rows SMALL LARGE]\n");
            std::exit(2);
        }
    }
    if (options.runs < 1 || options.smallRows < 1 || options.largeRows <= options.smallRows) {
        std::fprintf(stderr, "velmora_bench: need runs >= 1 and 1 <= SMALL < LARGE\n");
        std::exit(2);
    }
    return options;
}

LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    return DefWindowProcW(window, message, w, l);
}

OwnedWindow MakeHostWindow() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = HostProcedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = L"VelmoraBenchHost";
    RegisterClassExW(&wc);
    OwnedWindow host(CreateWindowExW(0, wc.lpszClassName, L"Bench host", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 800,
                                     nullptr, nullptr, wc.hInstance, nullptr));
    ShowWindow(host.get(), SW_SHOW);
    UpdateWindow(host.get());
    return host;
}

std::string WineVersion() {
    using Version = const char*(CDECL*)();
    auto version = reinterpret_cast<Version>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")));
    return version ? std::string("Wine ") + version() : std::string("Windows");
}

// Everything timed at one table size, run by run.
struct Series {
    std::vector<double> dialog;     // SPSet called -> dialog visible
    std::vector<double> floor;      // fetch + bare window visible
    std::vector<double> fetch;      // fetch alone
    std::vector<double> fill;       // fetch + LB_ADDSTRING per row
};

class Bench {
public:
    explicit Bench(const Options& options)
        : options_(options), host_(MakeHostWindow()), floor_(host_.get()),
          small_(folder_, options.smallRows), large_(folder_, options.largeRows) {
        dataModule_.CurSkinIndex = -1;
        context_.DataModule = &dataModule_;
    }

    void Run() {
        // One untimed round first: the library's first call adopts the host
        // window, registers its classes and warms the driver's caches.
        Round(small_, nullptr);
        Round(large_, nullptr);
        for (int run = 0; run < options_.runs; ++run) {
            Round(small_, &smallSeries_);
            Round(large_, &largeSeries_);
        }
    }

    void Print() const {
        std::printf("velmora_bench: SPSet until the dialog is visible, SQLite over ODBC, %s\n",
                    WineVersion().c_str());
        std::printf("%d runs each after one warm-up; times are median [min .. max]\n\n", options_.runs);
        std::printf("%-7s %-30s %-30s %s\n", "rows", "SPSet -> visible (ms)", "floor: fetch + window (ms)",
                    "ratio");
        PrintRow(options_.smallRows, smallSeries_);
        PrintRow(options_.largeRows, largeSeries_);

        const double extra = options_.largeRows - options_.smallRows;
        std::vector<double> library, fill, fetch;
        for (std::size_t i = 0; i < smallSeries_.dialog.size(); ++i) {
            library.push_back((largeSeries_.dialog[i] - smallSeries_.dialog[i]) * 1000.0 / extra);
            fill.push_back((largeSeries_.fill[i] - smallSeries_.fill[i]) * 1000.0 / extra);
            fetch.push_back((largeSeries_.fetch[i] - smallSeries_.fetch[i]) * 1000.0 / extra);
        }
        const Summary perRow = Summarize(library), floorPerRow = Summarize(fill), fetchPerRow = Summarize(fetch);
        std::printf("\ncost per row, (T(%d) - T(%d)) / %.0f, in microseconds:\n", options_.largeRows,
                    options_.smallRows, extra);
        std::printf("  library fill (SPSet -> visible)        %s\n", Format(perRow).c_str());
        std::printf("  floor: fetch + LB_ADDSTRING per row    %s\n", Format(floorPerRow).c_str());
        std::printf("    of which the fetch alone             %s\n", Format(fetchPerRow).c_str());
        std::printf("  ratio library / floor                  %.2f\n", perRow.median / floorPerRow.median);
    }

private:
    void Round(ChannelTable& table, Series* series) {
        dataModule_.DBConn = &table.Connection();
        const SQLHDBC connection = static_cast<SQLHDBC>(table.Connection().Connection);
        const double dialog = Milliseconds(timing_.CallToVisible(host_.get(), context_, watcher_));
        Settle();
        const double floor = Milliseconds(floor_.FetchAndShowWindow(connection, watcher_));
        Settle();
        const Ticks fetchStart = Now();
        const int rows = FetchRows(connection, nullptr);
        const double fetch = Milliseconds(Now() - fetchStart);
        if (rows != table.Rows()) throw std::runtime_error("the table has " + std::to_string(rows) + " rows");
        const double fill = Milliseconds(floor_.FetchIntoListBox(connection));
        Settle();
        if (!series) return;
        series->dialog.push_back(dialog);
        series->floor.push_back(floor);
        series->fetch.push_back(fetch);
        series->fill.push_back(fill);
    }

    // Lets the host repaint where a window was, outside the timed spans.
    static void Settle() { wineharness::PumpFor(50); }

    static void PrintRow(int rows, const Series& series) {
        const Summary dialog = Summarize(series.dialog), floor = Summarize(series.floor);
        std::printf("%-7d %-30s %-30s %.2f\n", rows, Format(dialog).c_str(), Format(floor).c_str(),
                    dialog.median / floor.median);
    }

    Options options_;
    OwnedWindow host_;
    DialogTiming timing_;
    VisibleWindowWatcher watcher_;
    RawFloor floor_;
    hostdb::TempFolder folder_;
    ChannelTable small_, large_;
    TDMMail dataModule_{};
    HostContext context_{};
    Series smallSeries_, largeSeries_;
};

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = ReadOptions(argc, argv);
        Bench bench(options);
        bench.Run();
        bench.Print();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora_bench: %s\n", e.what());
        return 1;
    }
}
