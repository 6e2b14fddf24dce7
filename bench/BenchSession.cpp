/*
 * Puts SPSet and the floor through one timing path, so that their figures can be compared. Library
 * and Floor each hand Measure a window class name, the expected row count and the call to make;
 * Measure arms the watch, reads the clock, makes the call and turns the watch's sightings into
 * milliseconds. The host window, the watch and the host context live as long as the session and
 * are shared by its runs, so runs must follow one another.
 */
#include "bench/BenchSession.h"

#include <stdexcept>

#include "bench/Clock.h"
#include "tests/wine/harness/MessagePump.h"

namespace bench {
namespace {

constexpr int kSettleMs = 10;

LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    return DefWindowProcW(window, message, w, l);
}

vcl::win32::UniqueWindow MakeHostWindow() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = HostProcedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    // A system colour index plus one is how Win32 takes a colour in place of a brush handle.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = L"VelmoraBenchHost";
    RegisterClassExW(&wc);
    vcl::win32::UniqueWindow host(CreateWindowExW(0, wc.lpszClassName, L"Bench host", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 800,
                                     nullptr, nullptr, wc.hInstance, nullptr));
    if (!host) throw std::runtime_error("cannot create the host window");
    ShowWindow(host.get(), SW_SHOW);
    UpdateWindow(host.get());
    return host;
}

// Dereferences the moment unchecked; Measure makes sure it is set first.
double Since(Ticks start, const std::optional<Ticks>& moment) { return Milliseconds(*moment - start); }

}  // namespace

// Members are built in the order they are declared, so the host window exists before floor_ takes
// its handle.
BenchSession::BenchSession() : host_(MakeHostWindow()), floor_(host_.get()) {
    if (!library_.Loaded()) throw std::runtime_error(library_.Error());
    dataModule_.CurSkinIndex = -1;
    context_.DataModule = &dataModule_;
}

template <class Run>
ShowTimes BenchSession::Measure(const std::string& className, int rows, Run run) {
    // Armed before the clock is read, which keeps the arming out of the timed span.
    watch_.Arm(className);
    const Ticks start = Now();
    try {
        run();
    } catch (...) {
        // A failed run must not leave the watch armed for the next one; the original exception
        // then travels on.
        watch_.Disarm();
        throw;
    }
    const ShowWatch::Sighting seen = watch_.Disarm();
    // A message box is reported first, with its own text if there is one, because it says more
    // than the missing window it may have caused.
    if (seen.messageBox)
        throw std::runtime_error(className + ": " + (seen.failure.empty() ? "a message box came up" : seen.failure));
    if (seen.timedOut)
        throw std::runtime_error("the " + className + " window was not shown within " +
                                 std::to_string(ShowWatch::kGiveUpMs / 1000) + " s");
    if (!seen.made || !seen.showStarts || !seen.shown)
        throw std::runtime_error("no " + className + " window was " + (seen.made ? "shown" : "made"));
    // A list with too few or too many rows did different work, so its time is thrown away rather
    // than reported.
    if (seen.listRows != rows)
        throw std::runtime_error(className + " listed " + std::to_string(seen.listRows) + " rows of " +
                                 std::to_string(rows));
    return {Since(start, seen.made), Since(start, seen.showStarts), Since(start, seen.shown)};
}

ShowTimes BenchSession::Library(ChannelTable& table) {
    // Set on each call because runs switch between tables; context_ has pointed at dataModule_
    // since construction.
    dataModule_.DBConn = &table.Connection();
    return Measure("TFrmSPSet", table.Rows(), [&] {
        const unsigned char result = library_.SPSet()(host_.get(), &context_);
        if (result != 1) throw std::runtime_error("SPSet returned " + std::to_string(result));
    });
}

ShowTimes BenchSession::Floor(ChannelTable& table) {
    // The floor uses the same open connection as the library, so neither side's time includes
    // connecting.
    const SQLHDBC connection = static_cast<SQLHDBC>(table.Connection().Connection);
    return Measure(DialogFloor::kClassName, table.Rows(), [&] { floor_.Run(connection); });
}

void BenchSession::Settle() { wineharness::PumpFor(kSettleMs); }

std::string WineVersion() {
    using Version = const char*(CDECL*)();
    // Wine's ntdll exports wine_get_version and the one in Windows does not, so a null pointer
    // here means Windows.
    auto version = reinterpret_cast<Version>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")));
    return version ? std::string("Wine ") + version() : std::string("Windows");
}

}  // namespace bench
