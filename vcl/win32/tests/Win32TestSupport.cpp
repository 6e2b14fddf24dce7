/*
 * Creates plain windows, posts input to them and reads back texts, rectangles and screen pixels,
 * so tests can drive a window and check it from outside. Keys and mouse events are posted and take
 * effect only once the target's thread pumps messages. Modifier keys are instead set directly in
 * the calling thread's key table, so they must stay held until the posted messages have been
 * handled. Screen pixels are copied into ordinary memory and can be examined after the window is
 * gone.
 */
#include "vcl/win32/tests/Win32TestSupport.h"

#include <cstdio>
#include <cstring>

namespace backendtest {
namespace {

using vcl::win32::SelectedObject;
using vcl::win32::UniqueBitmap;
using vcl::win32::UniqueMemoryDc;
using vcl::win32::WindowDc;

constexpr const char* kTopLevelClass = "BackendTestTopLevel";

const char* TopLevelClass() {
    // A class name can be registered only once per module, so success is remembered; after a
    // failure the next call tries again.
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = kTopLevelClass;
        registered = RegisterClassExA(&windowClass) != 0;
    }
    return kTopLevelClass;
}

struct MessageBoxSearch {
    HWND found = nullptr;
};

BOOL CALLBACK FindMessageBoxWindow(HWND window, LPARAM context) {
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, "#32770") == 0 && IsWindowVisible(window)) {
        reinterpret_cast<MessageBoxSearch*>(context)->found = window;
        // FALSE ends the enumeration at the first match; otherwise `found` stays null.
        return FALSE;
    }
    return TRUE;
}

LPARAM KeyData(UINT key, bool up) {
    const UINT scan = MapVirtualKeyA(key, 0 /* MAPVK_VK_TO_VSC */);
    // Repeat count 1 in the low word, scan code from bit 16. Enter, scan code 0x1C, gives
    // 0x001C0001 for the press; the release adds bits 30 (was down) and 31 (going up): 0xC01C0001.
    LPARAM data = 1 | (static_cast<LPARAM>(scan) << 16);
    if (up) data |= (1 << 30) | (1u << 31);
    return data;
}

}  // namespace

UniqueWindow MakeTopLevelWindow(const char* title, bool visible, bool enabled, int x, int y) {
    DWORD style = WS_OVERLAPPEDWINDOW;
    if (visible) style |= WS_VISIBLE;
    if (!enabled) style |= WS_DISABLED;
    return UniqueWindow(CreateWindowExA(0, TopLevelClass(), title, style, x, y, 120, 90, nullptr, nullptr,
                                        GetModuleHandleA(nullptr), nullptr));
}

std::string WindowText(HWND window) {
    char text[512] = {};
    const int length = GetWindowTextA(window, text, sizeof text);
    // A length of 0 means either no text or a failure; both give an empty string. Texts beyond 511
    // bytes are cut.
    return std::string(text, length > 0 ? static_cast<size_t>(length) : 0);
}

std::string ClassNameOf(HWND window) {
    char name[256] = {};
    const int length = GetClassNameA(window, name, sizeof name);
    return std::string(name, length > 0 ? static_cast<size_t>(length) : 0);
}

RECT RectInParent(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // The RECT is passed as two points. Without a parent the result stays in screen coordinates.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string ListRow(HWND list, int index) {
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR) return "<no row>";
    // LB_GETTEXT also writes a terminating zero, so there is room for one byte more, cut off again
    // below.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length));
    return text;
}

HWND FindMessageBox() {
    MessageBoxSearch search;
    EnumThreadWindows(GetCurrentThreadId(), &FindMessageBoxWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void PostKey(HWND target, UINT key, bool release) {
    PostMessageA(target, WM_KEYDOWN, key, KeyData(key, false));
    if (release) PostKeyUp(target, key);
}

void PostKeyUp(HWND target, UINT key) { PostMessageA(target, WM_KEYUP, key, KeyData(key, true)); }

void PostMouse(HWND target, UINT message, int x, int y) {
    const WPARAM buttons = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK ? MK_LBUTTON : 0;
    PostMessageA(target, message, buttons, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

HeldModifiers::HeldModifiers(bool shift, bool control) {
    GetKeyboardState(saved_);
    BYTE state[256];
    // Starting from a copy leaves the other keys, and a modifier that was not asked for, as they
    // were.
    std::memcpy(state, saved_, sizeof state);
    // 0x80 is the bit for a key that is down. The general and the left-hand key are set together,
    // as a real press would do.
    if (shift) state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
    if (control) state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
    SetKeyboardState(state);
}

HeldModifiers::~HeldModifiers() { SetKeyboardState(saved_); }

ScreenCapture ScreenCapture::OfClientArea(HWND window) {
    ScreenCapture capture;
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const int width = client.right, height = client.bottom;
    // This and the later early returns give back an empty capture, whose At() answers CLR_INVALID
    // everywhere.
    if (width <= 0 || height <= 0) return capture;

    WindowDc screen(nullptr);
    UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first, as At() expects.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!screen || !memory || !bitmap || !bits) return capture;
    {
        SelectedObject selected(memory.get(), bitmap.get());
        if (!BitBlt(memory.get(), 0, 0, width, height, screen.get(), origin.x, origin.y, SRCCOPY)) return capture;
        // GDI may still be holding the copy in its batch; the bits must not be read before it is
        // flushed.
        GdiFlush();
        capture.pixels_.assign(static_cast<const std::uint32_t*>(bits),
                               static_cast<const std::uint32_t*>(bits) + static_cast<size_t>(width) * height);
    }
    capture.width_ = width;
    capture.height_ = height;
    return capture;
}

COLORREF ScreenCapture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
    const std::uint32_t pixel = pixels_[static_cast<size_t>(y) * width_ + x];
    // Turns 0x00RRGGBB into a COLORREF, which has red lowest: 0x00FF8000 becomes 0x000080FF. The
    // top byte is dropped.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

int ScreenCapture::CountOther(const RECT& area, COLORREF color) const {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (At(x, y) != color && At(x, y) != CLR_INVALID) ++count;
    return count;
}

int ScreenCapture::CountInk(const RECT& area, COLORREF ink, COLORREF background) const {
    // Squared distance suffices for comparing. For black ink on white, grey 100 counts (30000
    // against 72075) and grey 200 does not (120000 against 9075).
    auto distance = [](COLORREF a, COLORREF b) {
        const int r = GetRValue(a) - GetRValue(b), g = GetGValue(a) - GetGValue(b), b2 = GetBValue(a) - GetBValue(b);
        return r * r + g * g + b2 * b2;
    };
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF pixel = At(x, y);
            if (pixel != CLR_INVALID && distance(pixel, ink) < distance(pixel, background)) ++count;
        }
    return count;
}

std::string HexColor(COLORREF color) {
    char text[16];
    // Blue comes first, as in the COLORREF: RGB(255, 0, 0) prints as 0000FF.
    std::snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>(color));
    return text;
}

}  // namespace backendtest
