// A small mail host for trying the library: a main window, a sample channel
// database, the sample skins, and one call of SPSet.
//
//   velmora_demo.exe [skin index]      (default 0; -1 for no skin)
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "base/Exception.h"
#include "base/win32/Win32Handles.h"
#include "hostkit/ChannelRows.h"
#include "hostkit/HostDatabase.h"
#include "hostkit/SkinFile.h"
#include "hostkit/VelmoraLibrary.h"

namespace {

std::string ExeFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    // Keeps the trailing separator, so that a relative name can be appended directly. With no
    // separator at all, npos + 1 is 0 and the result is empty.
    return s.substr(0, s.find_last_of("\\/") + 1);
}

void FillChannels(const std::u16string& connectionString) {
    // The database object ends with this function, before main opens its own connection with the
    // same string.
    hostdb::TestDatabase db(connectionString);
    const std::vector<hostdb::ChannelRow> rows = {
        {"3", "'中桥通道'"},
        {"1", "'普通通道'"},
        {"2", "'Ironport 网关'"},
        {"4", "'Cellopoint 网关'"},
        {"5", "'KarvWS 服务'"},
        {"6", "'FocusSendWS 服务'"},
    };
    hostdb::CreateChannels(db, rows);
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    return DefWindowProcW(window, message, w, l);
}

HWND CreateHostWindow() {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = HostWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A class background may be a system colour index plus one instead of a brush; the one keeps
    // index 0 from looking like a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = L"VelmoraDemoHost";
    RegisterClassExW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"邮件群发主机 (演示)", WS_OVERLAPPEDWINDOW, 40, 40,
                                  900, 700, nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(window, SW_SHOW);
    // Sends the first WM_PAINT directly, since main has no message loop of its own to deliver it.
    UpdateWindow(window);
    return window;
}

// With VELMORA_DEMO_SCREENSHOT set (a screenshot is being taken of the
// demo), the dialog is closed a few seconds after it shows, as an operator
// would close it from its title bar.
void CloseDialogLaterForScreenshot() {
    if (!std::getenv("VELMORA_DEMO_SCREENSHOT")) return;
    // The search needs its own thread because main goes straight on into SPSet. It gives up after
    // 600 looks 100 ms apart, about a minute.
    std::thread([] {
        for (int i = 0; i < 600; ++i) {
            HWND dialog = FindWindowA("TFrmSPSet", nullptr);
            if (dialog && IsWindowVisible(dialog)) {
                std::this_thread::sleep_for(std::chrono::seconds(6));
                PostMessageA(dialog, WM_CLOSE, 0, 0);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }).detach();
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Text that is not a number gives 0 from atoi, and so the first skin.
        const int skinIndex = argc > 1 ? std::atoi(argv[1]) : 0;
        const std::string folder = ExeFolder();

        // Declared before the connection and therefore destroyed after it, so the folder outlasts
        // the connection to the file inside it.
        hostdb::TempFolder scratch;
        const std::u16string connectionString = hostdb::SqliteConnectionString(scratch.DriverPath("mailhost.db"));
        FillChannels(connectionString);
        hostdb::HostConnection connection(connectionString);

        skin::SkinLibrary skins = skin::SkinLibrary::LoadFiles(
            {folder + "skins\\ocean.skin", folder + "skins\\ember.skin", folder + "skins\\moss.skin",
             folder + "skins\\bare.skin"});

        TDMMail dataModule = {};
        // The record holds plain pointers into skins and connection, and context points to the
        // record in turn. All of them are locals of main, so they stay alive throughout the SPSet
        // call.
        dataModule.SkinList = const_cast<TSeSkinList*>(skins.List());
        dataModule.DBConn = &connection.Record();
        dataModule.CurSkinIndex = skinIndex;
        HostContext context = {nullptr, nullptr, &dataModule};

        const vcl::win32::UniqueWindow hostOwner(CreateHostWindow());
        const HWND hostWindow = hostOwner.get();
        // Being declared after hostOwner, the library object is destroyed before the window is.
        hostkit::VelmoraLibrary library;
        if (!library.Loaded()) {
            std::fprintf(stderr, "%s\n", library.Error().c_str());
            return 1;
        }
        CloseDialogLaterForScreenshot();
        unsigned char result = library.SPSet()(hostWindow, &context);
        std::printf("SPSet returned %u\n", result);
        // Puts the result line out before the locals above are torn down.
        std::fflush(stdout);
        // The exit code is 0 when SPSet returned 1 and 2 for any other result; 1 is kept for a
        // library that did not load or an exception.
        return result == 1 ? 0 : 2;
    } catch (const vcl::Exception& e) {
        std::fprintf(stderr, "demo host: %s\n", e.Message().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo host: %s\n", e.what());
    }
    return 1;
}
