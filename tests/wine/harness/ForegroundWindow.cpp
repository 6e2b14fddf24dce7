#include "tests/wine/harness/ForegroundWindow.h"

#include "tests/wine/harness/MessagePump.h"
#include "tests/wine/harness/XdoTool.h"

namespace wineharness {

namespace {

bool WineFocusInside(HWND topLevel) {
    HWND focus = GetFocus();
    return GetForegroundWindow() == topLevel && focus && (focus == topLevel || IsChild(topLevel, focus));
}

}  // namespace

unsigned long XWindowOf(HWND window) {
    // winex11 keeps the X window of each top-level window in this property.
    return static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(GetPropA(window, "__wine_x11_whole_window")));
}

std::string XFocusWindow() {
    // -f: the raw X focus; without it xdotool looks for a managed client
    // window and never finds one when no window manager runs.
    const XdoResult focus = XdoTool("getwindowfocus -f");
    return focus.ok() ? focus.output : std::string();
}

bool BringToForeground(HWND window, int timeoutMs) {
    HWND topLevel = GetAncestor(window, GA_ROOT);
    if (!topLevel) return false;
    ShowWindow(topLevel, SW_SHOW);
    SetForegroundWindow(topLevel);
    if (!PumpUntil([&] { return WineFocusInside(topLevel); }, timeoutMs)) return false;

    const unsigned long xWindow = XWindowOf(topLevel);
    if (xWindow == 0) return true;  // nothing to check against
    const std::string expected = std::to_string(xWindow);
    if (XFocusWindow() == expected) return true;
    XdoTool({"windowfocus", expected});
    return PumpUntil([&] { return XFocusWindow() == expected && WineFocusInside(topLevel); }, timeoutMs);
}

}  // namespace wineharness
