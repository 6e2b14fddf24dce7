// A minimal host for the icon tests: shows the dialog once with no database
// behind it and prints whether the dialog got an icon, and the text of any
// failure box, then closes everything. Run from the folder being tested.
//
//   velmora_icon_probe.exe <report file>
//   writes "icon=1" or "icon=0", "box=<text>" for each failure box, and
//   "result=<byte>"; a file rather than a pipe, since processes that Wine
//   starts for the prefix may inherit and keep a pipe open.
#include <windows.h>

#include <cstdio>
#include <string>
#include <thread>

#include "base/win32/Win32Handles.h"
#include "host/HostTypes.h"
#include "hostkit/VelmoraLibrary.h"

namespace {

HWND VisibleTopLevel(const char* className) {
    HWND window = FindWindowA(className, nullptr);
    return window && IsWindowVisible(window) ? window : nullptr;
}

}  // namespace

std::FILE* report = nullptr;

int main(int argc, char** argv) {
    if (argc < 2 || !(report = std::fopen(argv[1], "w"))) return 2;
    hostkit::VelmoraLibrary library;
    if (!library.Loaded()) {
        std::fprintf(report, "load=%s\n", library.Error().c_str());
        std::fclose(report);
        return 1;
    }
    vcl::win32::UniqueWindow hostOwner(CreateWindowExA(0, "STATIC", "probe host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                                       0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr));
    const HWND host = hostOwner.get();
    // No connection: the fill reports that, which is answered below too.
    TDMMail dataModule = {};
    dataModule.CurSkinIndex = -1;
    HostContext context = {nullptr, nullptr, &dataModule};

    std::thread operatorThread([] {
        for (int i = 0; i < 300; ++i) {
            if (HWND box = VisibleTopLevel("#32770")) {
                char text[512] = {};
                GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
                std::fprintf(report, "box=%s\n", text);
                PostMessageA(box, WM_COMMAND, IDOK, 0);
            } else if (HWND dialog = VisibleTopLevel("TFrmSPSet")) {
                std::fprintf(report, "icon=%d\n", SendMessageA(dialog, WM_GETICON, ICON_BIG, 0) != 0);
                PostMessageA(dialog, WM_CLOSE, 0, 0);
                return;
            }
            Sleep(50);
        }
    });
    unsigned char result = library.SPSet()(host, &context);
    operatorThread.join();
    std::fprintf(report, "result=%u\n", result);
    std::fclose(report);
    return 0;
}
