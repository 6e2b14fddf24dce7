/*
 * Measures peak memory by starting this program again, once for SPSet and once for the floor. A
 * process's peak never goes down, so two measurements in one process would blur into each other.
 * MeasureInChild starts the child with its stdout on a pipe, RunPeakChild does the work there and
 * prints one line, and the parent parses that line. The printed format and the sscanf pattern must
 * therefore change together.
 */
#include "bench/PeakWorkingSet.h"

#include <windows.h>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "bench/BenchSession.h"
#include "bench/ChannelTable.h"
#include "base/win32/Win32Handles.h"
#include "bench/ProcessMemory.h"

namespace bench {
namespace {

struct ChildFigures {
    double beforeMb = 0, peakBeforeMb = 0, peakMb = 0;
};

// Turns each byte into one wchar_t without applying a code page, which is exact for ASCII text.
std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::wstring ThisProgram() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) throw std::runtime_error("cannot read this program's path");
        // A full buffer means the path was cut, since the call then returns the buffer size
        // itself. Only a smaller length is a complete path; otherwise the buffer doubles, from 260
        // to 520 and so on.
        if (length < path.size()) return std::wstring(path.data(), length);
        path.resize(path.size() * 2);
    }
}

ChildFigures MeasureInChild(const std::string& mode, const std::string& driverPath, int rows) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) throw std::runtime_error("cannot create a pipe");
    vcl::win32::UniqueKernelHandle reader(readEnd), writer(writeEnd);
    // Both ends were created inheritable; this takes the read end back, so the child receives the
    // write end without it.
    SetHandleInformation(reader.get(), HANDLE_FLAG_INHERIT, 0);

    const std::wstring program = ThisProgram();
    std::wstring commandLine = L"\"" + program + L"\" --peak-child " + Widen(mode) + L" \"" + Widen(driverPath) +
                               L"\" " + std::to_wstring(rows);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writer.get();
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    // CreateProcessW may write into the command line, hence the mutable string. Handle inheritance
    // has to be on for the child to be able to use the pipe as its stdout.
    if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &started))
        throw std::runtime_error("cannot start the " + mode + " process, error " + std::to_string(GetLastError()));
    vcl::win32::UniqueKernelHandle process(started.hProcess), thread(started.hThread);
    writer.reset();  // the child holds the only write end now: EOF when it ends

    // The pipe is drained before the wait below. In the opposite order, a child that filled the
    // pipe would block on its write while this process waited for it to end.
    std::string output;
    char buffer[256];
    DWORD got = 0;
    while (ReadFile(reader.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) output.append(buffer, got);
    WaitForSingleObject(process.get(), INFINITE);
    // Starts as a failure, so that an exit code that cannot be read is not mistaken for success.
    DWORD status = 1;
    GetExitCodeProcess(process.get(), &status);

    ChildFigures figures;
    // Text printed ahead of the figures is skipped. The first match is the right one although
    // "peak-before=" contains the same letters, because that field comes later in the line.
    const std::size_t at = output.find("before=");
    if (status != 0 || at == std::string::npos ||
        std::sscanf(output.c_str() + at, "before=%lf peak-before=%lf peak=%lf", &figures.beforeMb,
                    &figures.peakBeforeMb, &figures.peakMb) != 3)
        throw std::runtime_error("the " + mode + " process ended with " + std::to_string(status) + ": " + output);
    return figures;
}

}  // namespace

int RunPeakChild(const std::string& mode, const std::string& driverPath, int rows) {
    try {
        if (mode != "library" && mode != "floor") throw std::invalid_argument("no such mode: " + mode);
        BenchSession session;
        ChannelTable table(driverPath, rows);
        BenchSession::Settle();
        // Read after the session and table are set up, so their memory belongs to the "before"
        // figure and not to the call. There is no warm-up: what the first call costs is part of
        // the result.
        const WorkingSet before = ReadWorkingSet();
        if (mode == "library") session.Library(table);
        else session.Floor(table);
        const WorkingSet after = ReadWorkingSet();
        std::printf("before=%.3f peak-before=%.3f peak=%.3f\n", before.currentMb, before.peakMb, after.peakMb);
        std::fflush(stdout);
        return 0;
    } catch (const std::exception& e) {
        // Goes to stdout, like the figures, because that is the pipe the parent reads; the parent
        // quotes this text in its own exception.
        std::printf("%s\n", e.what());
        return 1;
    }
}

void RunPeakWorkingSet(const std::string& driverPath, int rows) {
    const ChildFigures library = MeasureInChild("library", driverPath, rows);
    const ChildFigures floor = MeasureInChild("floor", driverPath, rows);
    std::printf("peak working set of a host process showing the dialog once at %d rows, one process each (MB)\n\n",
                rows);
    std::printf("  %-8s %-18s %-18s %-10s %s\n", "", "before the call", "peak until then", "peak",
                "peak - before");
    for (const auto& [name, f] : {std::pair<const char*, ChildFigures>{"SPSet", library}, {"floor", floor}})
        std::printf("  %-8s %-18.1f %-18.1f %-10.1f %.1f\n", name, f.beforeMb, f.peakBeforeMb, f.peakMb,
                    f.peakMb - f.beforeMb);
    // The two ratios can differ widely. With 20 MB before each call and peaks of 50 and 35 MB, the
    // peak ratio is 1.43 but the added ratio is 30 / 15 = 2.00.
    std::printf("  SPSet/floor: peak %.2f, added %.2f\n", library.peakMb / floor.peakMb,
                (library.peakMb - library.beforeMb) / (floor.peakMb - floor.beforeMb));
}

}  // namespace bench
