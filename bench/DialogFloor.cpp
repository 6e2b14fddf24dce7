/*
 * Fetches the channel rows and then builds, shows and destroys one window with a list box and a
 * button, using bare Win32 calls. The constructor registers the window class, which must exist
 * before Run can create a window. Each Run starts afresh: rows, font, window and controls are made
 * in that order and gone when it returns. The caption and font name are kept between runs, and the
 * owner window is disabled just while the floor's window is shown. Failures are thrown, and the
 * local owners clean up on the way out.
 */
#include "bench/DialogFloor.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/win32/Win32Handles.h"
#include "bench/ChannelFetch.h"
#include "bench/Screen.h"

namespace bench {
namespace {

using vcl::win32::UniqueFont;

// The dialog's layout at 96 pixels per inch.
constexpr int kDesignDpi = 96;
constexpr int kClientWidth = 331, kClientHeight = 401;
// Written as origin plus size because RECT holds edges: the right edge is 9 + 309 = 318.
constexpr RECT kList{9, 16, 9 + 309, 16 + 338};
constexpr int kItemHeight = 12;
constexpr RECT kButton{245, 366, 245 + 75, 366 + 25};
// A negative height asks CreateFont for the character height, without internal leading. At 120
// pixels per inch it becomes -15.
constexpr int kFontHeight = -12;
// Without WS_VISIBLE the window is created hidden, so the controls can be filled before
// ShowWindow.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

// The ANSI default procedure matches RegisterClassExA and CreateWindowExA, so the caption stays a
// byte string throughout.
LRESULT CALLBACK FloorProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    return DefWindowProcA(window, message, w, l);
}

// As the layout is scaled: the edges, so that neighbours stay neighbours.
RECT Scaled(const RECT& design, int dpi) {
    // At 120 pixels per inch the list's edges 9 and 318 become 11 and 398, a width of 387. Scaling
    // the width of 309 by itself would give 386 and could open a gap or overlap next to a
    // neighbour.
    return {MulDiv(design.left, dpi, kDesignDpi), MulDiv(design.top, dpi, kDesignDpi),
            MulDiv(design.right, dpi, kDesignDpi), MulDiv(design.bottom, dpi, kDesignDpi)};
}

std::string Gbk(const wchar_t* text) {
    char bytes[256] = {};
    // Length -1 converts the terminating null as well, so the buffer can be returned as a C
    // string.
    WideCharToMultiByte(936, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
    return bytes;
}

// Enabled again however the run ends.
class DisabledOwner {
public:
    explicit DisabledOwner(HWND owner) : owner_(owner) { EnableWindow(owner_, FALSE); }
    ~DisabledOwner() { EnableWindow(owner_, TRUE); }
    DisabledOwner(const DisabledOwner&) = delete;
    DisabledOwner& operator=(const DisabledOwner&) = delete;

private:
    HWND owner_;
};

}  // namespace

DialogFloor::DialogFloor(HWND owner) : owner_(owner) {
    // A class name can be registered once per module, so the result is kept for later instances. A
    // failure is kept too, and each later constructor throws again.
    static const bool registered = [] {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = FloorProcedure;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kClassName;
        return RegisterClassExA(&wc) != 0;
    }();
    if (!registered) throw std::runtime_error("cannot register the floor's window class");
}

void DialogFloor::Run(SQLHDBC connection) {
    // Converted on the first run and reused, so later runs do not repeat this work.
    static const std::string caption = Gbk(L"SP接口设置");
    static const std::string fontName = Gbk(L"宋体");
    const HINSTANCE module = GetModuleHandleW(nullptr);

    // Done before any window exists, so a driver failure leaves nothing on screen.
    const std::vector<FetchedChannel> channels = FetchChannels(connection);

    const int dpi = ScreenPixelsPerInch();
    // Declared before the window so that it is destroyed after it: locals go in reverse order, and
    // the controls must not be left with a deleted font, even when an exception ends the run.
    UniqueFont font(CreateFontA(MulDiv(kFontHeight, dpi, kDesignDpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, fontName.c_str()));
    if (!font) throw std::runtime_error("cannot create the floor's font");

    RECT outer{0, 0, MulDiv(kClientWidth, dpi, kDesignDpi), MulDiv(kClientHeight, dpi, kDesignDpi)};
    // Grows the client rectangle by the frame and caption, which moves left and top below zero.
    // The outer size is therefore a difference of edges, not simply right and bottom.
    AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    // For a WS_POPUP window this argument names the owner, not a parent: the window stays above
    // the host and is placed in screen coordinates.
    vcl::win32::UniqueWindow window(CreateWindowExA(kExStyle, kClassName, caption.c_str(), kStyle, x, y, width, height, owner_,
                                       nullptr, module, nullptr));
    if (!window) throw std::runtime_error("cannot create the floor's window");

    const RECT listRect = Scaled(kList, dpi);
    // A raw handle is enough for a child window, because destroying the parent destroys it too.
    HWND list = CreateWindowExA(0, "LISTBOX", "",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                                listRect.left, listRect.top, listRect.right - listRect.left,
                                listRect.bottom - listRect.top, window.get(), reinterpret_cast<HMENU>(101), module,
                                nullptr);
    if (!list) throw std::runtime_error("cannot create the floor's list box");
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    SendMessageA(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(MulDiv(kItemHeight, dpi, kDesignDpi), 0));
    // With drawing off, adding a row does not trigger a repaint each time.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    // One byte more per name for its null: "通道 7" is 6 bytes in GBK and counts as 7. The sum is 64
    // bits wide so that it can be compared with the limit before it is narrowed to LPARAM.
    std::uint64_t bytes = 0;
    for (const FetchedChannel& channel : channels) bytes += channel.name.size() + 1;
    if (!channels.empty() && bytes <= 0x7FFFFFFF)
        SendMessageA(list, LB_INITSTORAGE, channels.size(), static_cast<LPARAM>(bytes));
    for (const FetchedChannel& channel : channels) {
        const LRESULT added = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(channel.name.c_str()));
        // Stops at the first refused row, since a partly filled list would cost less than the one
        // being compared.
        if (added == LB_ERR || added == LB_ERRSPACE) throw std::runtime_error("the floor's list box refused a row");
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    // Nothing was painted while drawing was off, so the whole list is marked for repainting.
    InvalidateRect(list, nullptr, TRUE);

    const RECT buttonRect = Scaled(kButton, dpi);
    HWND button = CreateWindowExA(0, "BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                  buttonRect.left, buttonRect.top, buttonRect.right - buttonRect.left,
                                  buttonRect.bottom - buttonRect.top, window.get(), reinterpret_cast<HMENU>(100),
                                  module, nullptr);
    if (!button) throw std::runtime_error("cannot create the floor's button");
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);

    {
        // The inner scope ends the disabling before window.reset() below, and the destructor also
        // covers an exception.
        DisabledOwner modal(owner_);
        ShowWindow(window.get(), SW_SHOW);
        SetForegroundWindow(window.get());
        SetActiveWindow(window.get());
        SetFocus(button);
        // Shown: the watch has its moments. The owner is enabled again
        // before the window goes, so that it becomes the active window.
    }
    // Takes the list box and button down as well; the font is released after this, when the
    // function returns.
    window.reset();
}

}  // namespace bench
