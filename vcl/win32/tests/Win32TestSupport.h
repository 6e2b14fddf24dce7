// What the backend tests use to set up windows and look at them.
#pragma once

#include "vcl/win32/Win32Api.h"

#include <cstdint>
#include <string>
#include <vector>

#include "base/win32/Win32Handles.h"
#include "vcl/Platform.h"

namespace backendtest {

using vcl::win32::UniqueWindow;

// The window system that main() set up on the program's own module.
inline vcl::Platform& Platform() { return vcl::CurrentPlatform(); }

// A plain top-level window of the test thread, standing for the host's.
UniqueWindow MakeTopLevelWindow(const char* title, bool visible, bool enabled, int x = 0, int y = 0);

std::string WindowText(HWND window);
std::string ClassNameOf(HWND window);
// A window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND window);
std::string ListRow(HWND list, int index);
// The visible message box (#32770) of the calling thread, or null.
HWND FindMessageBox();

// Posts a key press (and, with `release`, the release) to a window.
void PostKey(HWND target, UINT key, bool release = false);
void PostKeyUp(HWND target, UINT key);
void PostMouse(HWND target, UINT message, int x, int y);

// Holds Shift / Ctrl in the thread's key state while alive, as GetKeyState
// sees them.
class HeldModifiers {
public:
    HeldModifiers(bool shift, bool control);
    ~HeldModifiers();
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    BYTE saved_[256];
};

// A copy of a part of the screen, read back through GetDC(NULL) and BitBlt.
class ScreenCapture {
public:
    ScreenCapture() = default;
    // The client area of a window.
    static ScreenCapture OfClientArea(HWND window);
    bool Empty() const { return pixels_.empty(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // COLORREF at (x, y) of the captured area; CLR_INVALID outside.
    COLORREF At(int x, int y) const;
    // Pixels in the area that are not `color`.
    int CountOther(const RECT& area, COLORREF color) const;
    // Pixels nearer to `ink` than to `background`: text drawn in `ink`,
    // smoothed or not.
    int CountInk(const RECT& area, COLORREF ink, COLORREF background) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;  // 0x00RRGGBB, top-down
};

std::string HexColor(COLORREF color);

}  // namespace backendtest
