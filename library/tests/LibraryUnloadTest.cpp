// What the library takes down when it is let go: its window classes when the
// host frees it, and nothing at process exit, when the system takes back
// everything and the other threads are already gone.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "base/win32/Win32Handles.h"

namespace {

// The build gives a path with '/'; the folder is cut at the last '\'.
std::string WindowsPath(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

const std::string kProbe = WindowsPath(VELMORA_UNLOAD_PROBE_FILE);

// Runs the probe in `mode` from its own folder and returns its report.
std::string RunProbe(const std::string& mode) {
    const std::string folder = kProbe.substr(0, kProbe.find_last_of('\\') + 1);
    const std::string reportPath = folder + "unload-probe-" + mode + ".txt";
    DeleteFileA(reportPath.c_str());
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string commandLine = "\"" + kProbe + "\" \"" + reportPath + "\" " + mode;
    if (!CreateProcessA(kProbe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &process))
        return "could not start " + kProbe;
    vcl::win32::UniqueKernelHandle processHandle(process.hProcess), threadHandle(process.hThread);
    const DWORD waited = WaitForSingleObject(processHandle.get(), 60000);
    if (waited != WAIT_OBJECT_0) TerminateProcess(processHandle.get(), 1);
    if (waited != WAIT_OBJECT_0) return "the probe did not end";
    std::ifstream in(reportPath, std::ios::binary);
    std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    DeleteFileA(reportPath.c_str());
    return report;
}

TEST(LibraryUnload, ClassesGoWhenTheHostFreesTheLibraryAndStayAtProcessExit) {
    struct Case {
        const char* mode;
        std::string report;
    };
    const Case cases[] = {
        {"free", "registered=1\nafter-free=0\n"},
        {"exit", "registered=1\nat-exit=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(RunProbe(c.mode), c.report);
    }
}

}  // namespace
