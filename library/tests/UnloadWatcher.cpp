// A library that the unload probe imports, so that it is set up before
// Velmora.dll and taken down after it. At process exit it looks whether the
// library's dialog class is still registered and adds that to the report.
#include <windows.h>

#include <string>

#include "base/win32/Win32Handles.h"

namespace {

HMODULE g_library = nullptr;
char g_reportPath[MAX_PATH] = {};

void AppendToReport(const std::string& line) {
    vcl::win32::UniqueFile file = vcl::win32::OpenedFile(
        CreateFileA(g_reportPath, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr));
    if (!file) return;
    DWORD written = 0;
    WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace

extern "C" __declspec(dllexport) void WatchLibraryAtExit(HMODULE library, const char* reportPath) {
    g_library = library;
    lstrcpynA(g_reportPath, reportPath, MAX_PATH);
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_DETACH && reserved && g_library) {
        WNDCLASSEXA info = {};
        info.cbSize = sizeof info;
        const bool registered = GetClassInfoExA(g_library, "TFrmSPSet", &info) != FALSE;
        AppendToReport(std::string("at-exit=") + (registered ? "1" : "0") + "\n");
    }
    return TRUE;
}
