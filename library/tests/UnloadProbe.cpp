// A host that shows the dialog once, so that the library registers its
// window classes, and then lets go of the library in one of two ways:
//
//   velmora_unload_probe.exe <report file> free   frees the library, then
//       writes "after-free=1" if the dialog class is still registered, else 0
//   velmora_unload_probe.exe <report file> exit   ends the process with the
//       library loaded; the watcher library writes "at-exit=<0|1>" once the
//       library has been taken down
//
// Both first write "registered=<0|1>", the class after the call. No database
// is behind the host: the box that reports it is answered, the dialog closed.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

#include "host/HostTypes.h"
#include "hostkit/VelmoraLibrary.h"

extern "C" __declspec(dllimport) void WatchLibraryAtExit(HMODULE library, const char* reportPath);

namespace {

HWND VisibleTopLevel(const char* className) {
    HWND window = FindWindowA(className, nullptr);
    return window && IsWindowVisible(window) ? window : nullptr;
}

bool DialogClassRegistered(HMODULE library) {
    WNDCLASSEXA info = {};
    info.cbSize = sizeof info;
    return GetClassInfoExA(library, "TFrmSPSet", &info) != FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const bool exitWithLibrary = std::strcmp(argv[2], "exit") == 0;
    std::FILE* report = std::fopen(argv[1], "wb");
    if (!report) return 2;
    std::optional<hostkit::VelmoraLibrary> velmora(std::in_place);
    if (!velmora->Loaded()) {
        std::fprintf(report, "load=%s\n", velmora->Error().c_str());
        std::fclose(report);
        return 1;
    }
    // Kept to ask after the module's classes once it is gone.
    const HMODULE library = velmora->Module();
    const hostkit::SPSetFunction spset = velmora->SPSet();
    TDMMail dataModule = {};
    dataModule.CurSkinIndex = -1;
    HostContext context = {nullptr, nullptr, &dataModule};
    std::thread operatorThread([] {
        for (int i = 0; i < 300; ++i) {
            if (HWND box = VisibleTopLevel("#32770")) {
                PostMessageA(box, WM_COMMAND, IDOK, 0);
            } else if (HWND dialog = VisibleTopLevel("TFrmSPSet")) {
                PostMessageA(dialog, WM_CLOSE, 0, 0);
                return;
            }
            Sleep(50);
        }
    });
    spset(nullptr, &context);
    operatorThread.join();
    std::fprintf(report, "registered=%d\n", DialogClassRegistered(library) ? 1 : 0);

    if (exitWithLibrary) {
        std::fclose(report);
        WatchLibraryAtExit(library, argv[1]);
        ExitProcess(0);
    }
    velmora.reset();
    std::fprintf(report, "after-free=%d\n", DialogClassRegistered(library) ? 1 : 0);
    std::fclose(report);
    return 0;
}
