#pragma once
// Making a window the one that receives the keyboard.
#include <windows.h>

#include <string>

namespace wineharness {

// Activates a top-level window of this process and waits until Wine
// reports it as the foreground window with the keyboard focus inside it,
// and the X server sends key events to its X window. Under Xvfb there is
// no window manager: unmanaged Wine windows (the test prefixes set
// X11 Driver\Managed=N) take the X focus themselves; for managed ones the
// X focus is set through xdotool.
bool BringToForeground(HWND window, int timeoutMs = 5000);

// The X window Wine made for a top-level window, 0 when there is none
// (another display driver, or not yet mapped).
unsigned long XWindowOf(HWND window);

// The window that has the X input focus, as xdotool reports it: a decimal
// window id, or empty when xdotool cannot be asked.
std::string XFocusWindow();

}  // namespace wineharness
