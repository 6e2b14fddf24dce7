// Start and end of the Win32 window system, called by the library's entry
// point (or a test program's main).
#pragma once

#include <windows.h>

// Makes the Win32 window system the current platform. `libraryModule` is the
// module whose RCDATA resources the forms are read from and in whose name the
// window classes are registered.
void InitWin32Platform(HINSTANCE libraryModule);
// Clears the current platform and unregisters the window classes. Call when
// no form window is left.
void ShutdownWin32Platform();
