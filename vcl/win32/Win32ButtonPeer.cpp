/*
 * Turns mouse and keyboard messages into a button's clicks and draws its current state.
 * HandleMessage keeps flags for the mouse press, the Space press, hovering and leave tracking, and
 * asks for a repaint when the picture may have changed; Paint later reads the flags to choose what
 * to draw. A click needs a press and a release on the button, or Space down and up with the focus
 * kept, and both ways end in Click. The window class must be registered before a peer is built,
 * and the font must outlive the window because it is only borrowed.
 */
#include "vcl/win32/Win32ButtonPeer.h"

#include <windowsx.h>

#include "base/Exception.h"
#include "base/Text.h"
#include "base/win32/Win32Handles.h"
#include "vcl/Application.h"

namespace vcl::win32 {
namespace {

constexpr int kFocusInset = 3;  // inside the two-pixel edge, as a system button draws it

COLORREF LookColor(std::uint32_t color) noexcept { return static_cast<COLORREF>(color & 0x00FFFFFFu); }

void Fill(HDC dc, const RECT& area, COLORREF color) noexcept {
    UniqueBrush brush(CreateSolidBrush(color));
    if (brush) FillRect(dc, &area, brush.get());
}

}  // namespace

void Win32ButtonPeer::RegisterWindowClass(HINSTANCE module) {
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    // A class left from earlier is reused only if it has this same window procedure. With another
    // procedure under that name in the module, the registration below fails and throws.
    if (GetClassInfoExA(module, kClassName, &existing) && existing.lpfnWndProc == &Win32Window::Procedure) return;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;  // no CS_DBLCLKS: a quick second click is a click
    windowClass.lpfnWndProc = &Win32Window::Procedure;
    windowClass.hInstance = module;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassExA(&windowClass)) throw Exception("Error creating window class");
}

Win32ButtonPeer::Win32ButtonPeer(TButtonControl& button, HWND parent, int id, HINSTANCE module, HFONT font)
    : button_(button), font_(font) {
    DWORD style = WS_CHILD | WS_VISIBLE;
    if (button.TabStop) style |= WS_TABSTOP;
    // The window text is the caption too, for whoever reads windows by their text.
    const std::string text = WideToAnsi(button.Caption);
    // The pointer travels as void*, so it is cast to Win32Window first: with two base classes that
    // part need not start at the object's own address. For a child window the menu argument
    // carries the control id.
    HWND window = CreateWindowExA(0, kClassName, text.c_str(), style, button.Left, button.Top, button.Width,
                                  button.Height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), module,
                                  static_cast<Win32Window*>(this));
    if (!window) throw Exception("Error creating window");
}

Win32ButtonPeer::~Win32ButtonPeer() {
    // Normally gone with its parent already.
    if (Window()) DestroyWindow(Window());
}

void Win32ButtonPeer::Click() noexcept {
    RunHandler([this] { button_.Click(); });
}

void Win32ButtonPeer::Invalidate() {
    if (Window()) InvalidateRect(Window(), nullptr, FALSE);
}

bool Win32ButtonPeer::Contains(LPARAM point) const noexcept {
    RECT client{};
    GetClientRect(Window(), &client);
    // Signed coordinates matter while the mouse is captured: 5 pixels left of the button arrives
    // as 0xFFFB and must read as -5, not 65531.
    POINT p{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    return PtInRect(&client, p) != FALSE;
}

void Win32ButtonPeer::SetHot(bool hot) noexcept {
    if (hot == hot_) return;
    hot_ = hot;
    Invalidate();
}

LRESULT Win32ButtonPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // the buffer covers everything
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SETFOCUS:
    case WM_ENABLE:
        Invalidate();
        return 0;
    case WM_KILLFOCUS:
        // Losing the focus drops a Space press, so a later key-up does not click.
        spaceDown_ = false;
        Invalidate();
        return 0;
    case WM_MOUSEMOVE:
        SetHot(Contains(lParam));
        // A leave request is good for one WM_MOUSELEAVE, so tracking_ is cleared there and the
        // next move over the button asks again.
        if (hot_ && !tracking_) {
            TRACKMOUSEEVENT track{};
            track.cbSize = sizeof track;
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = Window();
            tracking_ = TrackMouseEvent(&track) != FALSE;
        }
        return 0;
    case WM_MOUSELEAVE:
        tracking_ = false;
        SetHot(false);
        return 0;
    case WM_LBUTTONDOWN:
        if (GetFocus() != Window()) SetFocus(Window());
        // Capture brings the button-up here even when the mouse is let go outside.
        SetCapture(Window());
        mouseDown_ = true;
        hot_ = Contains(lParam);
        Invalidate();
        return 0;
    case WM_LBUTTONUP:
        if (mouseDown_) {
            const bool inside = Contains(lParam);
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that case
            // would take a set flag for a lost press. Click comes last, so its handler finds the
            // button at rest.
            mouseDown_ = false;
            if (GetCapture() == Window()) ReleaseCapture();
            Invalidate();
            if (inside) Click();
        }
        return 0;
    case WM_CAPTURECHANGED:
        if (mouseDown_ && reinterpret_cast<HWND>(lParam) != Window()) {
            mouseDown_ = false;
            Invalidate();
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            // A held key repeats WM_KEYDOWN; only the first one counts, and none during a mouse
            // press.
            if (!spaceDown_ && !mouseDown_) {
                spaceDown_ = true;
                Invalidate();
            }
            return 0;
        }
        break;
    case WM_KEYUP:
        if (wParam == VK_SPACE) {
            if (spaceDown_) {
                spaceDown_ = false;
                Invalidate();
                Click();
            }
            return 0;
        }
        break;
    default:
        break;
    }
    return Default(message, wParam, lParam);
}

void Win32ButtonPeer::Paint() {
    PaintDc paint(Window());
    if (!paint) return;
    RECT client{};
    GetClientRect(Window(), &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return;

    UniqueMemoryDc buffer(CreateCompatibleDC(paint.get()));
    // Made to match the window's DC: a new memory DC starts with a monochrome bitmap, and a bitmap
    // compatible with it would be monochrome too.
    UniqueBitmap bitmap(buffer ? CreateCompatibleBitmap(paint.get(), width, height) : nullptr);
    if (!bitmap) {
        // No memory for a buffer: draw straight on the window.
        Draw(paint.get(), client);
        return;
    }
    SelectedObject selected(buffer.get(), bitmap.get());
    Draw(buffer.get(), client);
    BitBlt(paint.get(), 0, 0, width, height, buffer.get(), 0, 0, SRCCOPY);
}

void Win32ButtonPeer::Draw(HDC dc, const RECT& area) const {
    const bool enabled = IsWindowEnabled(Window()) != FALSE;
    const bool focused = GetFocus() == Window();
    SelectedObject font(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    if (const TButtonLook* look = button_.Look()) {
        // The first match wins, so a focused button with the mouse over it looks hot. Dragging a
        // held press off the button clears hot_, and it looks focused until the mouse comes back.
        TButtonState state = kButtonNormal;
        if (!enabled) state = kButtonDisabled;
        else if (Pressed()) state = kButtonPressed;
        else if (hot_) state = kButtonHot;
        else if (focused) state = kButtonFocused;
        DrawSkinned(dc, area, *look, state);
    } else {
        DrawBuiltIn(dc, area, enabled && Pressed(), focused, enabled);
    }
}

void Win32ButtonPeer::DrawBuiltIn(HDC dc, const RECT& area, bool pressed, bool focused, bool enabled) const {
    Fill(dc, area, GetSysColor(COLOR_BTNFACE));
    RECT frame = area;
    UINT state = DFCS_BUTTONPUSH;
    if (pressed) state |= DFCS_PUSHED;
    if (!enabled) state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &frame, DFC_BUTTON, state);
    RECT text = area;
    if (pressed) OffsetRect(&text, 1, 1);
    DrawCaption(dc, text, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    if (focused) {
        RECT focus = area;
        InflateRect(&focus, -kFocusInset, -kFocusInset);
        // The focus rectangle is drawn with the DC's text and background colours, and DrawCaption
        // may have left the grey or another text colour set.
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        DrawFocusRect(dc, &focus);
    }
}

void Win32ButtonPeer::DrawSkinned(HDC dc, const RECT& area, const TButtonLook& look, TButtonState state) const {
    Fill(dc, area, LookColor(look.Face[state]));
    UniqueBrush border(CreateSolidBrush(LookColor(look.Border[state])));
    if (border) FrameRect(dc, &area, border.get());
    DrawCaption(dc, area, LookColor(look.Text[state]));
}

void Win32ButtonPeer::DrawCaption(HDC dc, RECT area, COLORREF color) const {
    if (button_.Caption.empty()) return;
    SetTextColor(dc, color);
    // The length is passed, so no terminator is needed. DT_VCENTER works only together with
    // DT_SINGLELINE.
    DrawTextW(dc, reinterpret_cast<const wchar_t*>(button_.Caption.c_str()), static_cast<int>(button_.Caption.size()),
              &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace vcl::win32
