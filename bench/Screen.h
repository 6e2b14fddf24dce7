// The screen's density, as the window system reads it to scale the layout.
#pragma once

#include <windows.h>

#include "base/win32/Win32Handles.h"

namespace bench {

inline int ScreenPixelsPerInch() {
    vcl::win32::WindowDc screen(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
    return dpi > 0 ? dpi : 96;
}

}  // namespace bench
