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

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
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
