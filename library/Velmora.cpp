// The library's entry file: load and unload set up and take down the window
// system layer; SPSet is the one export.
#include <windows.h>

#include "host/HostTypes.h"
#include "settings/untSPSet.h"
#include "vcl/win32/Win32Platform.h"

extern "C" {

// Called by the host in the C calling convention; only the low byte of the
// result is defined, and it is always 1.
unsigned char __cdecl SPSet(void* hostWindow, HostContext* context) {
    // RunSPSet never throws; nothing unwinds into the host's frames.
    RunSPSet(hostWindow, context);
    return 1;
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        DisableThreadLibraryCalls(module);
        try {
            InitWin32Platform(module);
        } catch (...) {
            return FALSE;
        }
        break;
    case DLL_PROCESS_DETACH:
        // Only when the host frees the library (reserved is null) is there a
        // process left that could meet its window classes again. At process
        // exit the other threads are already gone, perhaps in the middle of
        // a call, and the system takes everything back itself: touching the
        // window system then gains nothing and may act on half-done state.
        if (reserved) break;
        try {
            ShutdownWin32Platform();
        } catch (...) {
        }
        break;
    default:
        break;
    }
    return TRUE;
}

}  // extern "C"
