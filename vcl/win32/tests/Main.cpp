// The test program runs the Win32 window system on its own module: its
// layouts are RCDATA resources of the executable.
#include <gtest/gtest.h>
#include "vcl/win32/Win32Api.h"

#include "vcl/win32/Win32Platform.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    InitWin32Platform(GetModuleHandleA(nullptr));
    // Keep the real pointer away from the forms, so that no button turns hot by chance.
    SetCursorPos(0, 0);
    const int result = RUN_ALL_TESTS();
    ShutdownWin32Platform();
    return result;
}
