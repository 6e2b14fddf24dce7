#include "vcl/win32/Win32FormPeer.h"

#include <algorithm>
#include <utility>

#include "base/Exception.h"
#include "vcl/Application.h"
#include "vcl/win32/Win32Color.h"
#include "vcl/win32/Win32Icon.h"

namespace vcl::win32 {
namespace {

constexpr DWORD kFormStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr int kFirstControlId = 100;

bool KeyDown(int key) noexcept { return GetKeyState(key) < 0; }

SIZE PrimaryScreenSize() noexcept { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// Where a window of this outer size stands when centred on a screen of that size.
POINT CentredOrigin(SIZE screen, int width, int height) noexcept {
    return {(screen.cx - width) / 2, (screen.cy - height) / 2};
}

}  // namespace

bool Win32FormPeer::RegisterWindowClass(HINSTANCE module, const std::string& className) {
    // Left registered by an earlier start whose windows outlived it: the
    // procedure is the same.
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExA(module, className.c_str(), &existing) && existing.lpfnWndProc == &Win32Window::Procedure)
        return true;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Win32Window::Procedure;
    windowClass.hInstance = module;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // No class brush: WM_ERASEBKGND paints the form's colour.
    windowClass.lpszClassName = className.c_str();
    return RegisterClassExA(&windowClass) != 0;
}

Win32FormPeer::Win32FormPeer(TForm& form, HWND owner, HINSTANCE module, const std::string& className)
    : form_(form) {
    const TFont& font = form.Font;
    font_.reset(CreateFontA(font.Height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, static_cast<DWORD>(font.Charset),
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                            font.Name.c_str()));
    dialogFont_ = font_ ? font_.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));

    // Without an owner the dialog stands for the application on the taskbar.
    const DWORD exStyle = WS_EX_DLGMODALFRAME | (owner ? 0 : WS_EX_APPWINDOW);
    RECT outer{0, 0, form.ClientWidth, form.ClientHeight};
    AdjustWindowRectEx(&outer, kFormStyle, FALSE, exStyle);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    // Made where centring will put it, so that showing it needs no move.
    // The screen's size is asked once (each question costs tens of
    // microseconds under Wine) and kept up to date by WM_DISPLAYCHANGE.
    screen_ = PrimaryScreenSize();
    const POINT origin = CentredOrigin(screen_, width, height);
    HWND window = CreateWindowExA(exStyle, className.c_str(), form.Caption.c_str(), kFormStyle, origin.x, origin.y,
                                  width, height, owner, nullptr, module, static_cast<Win32Window*>(this));
    if (!window) throw Exception("Error creating window");
    window_.reset(window);
    try {
        CreateControls(module);
    } catch (...) {
        DestroyAll();
        throw;
    }
}

Win32FormPeer::~Win32FormPeer() { DestroyAll(); }

void Win32FormPeer::CreateControls(HINSTANCE module) {
    struct TabStop {
        int order;
        HWND window;
    };
    std::vector<TabStop> stops;
    int id = kFirstControlId;
    for (TControl* control : form_.Controls()) {
        if (auto* list = dynamic_cast<TListBox*>(control)) {
            lists_.push_back(std::make_unique<Win32ListBoxPeer>(*list, Window(), id++, module, dialogFont_));
            lists_.back()->Attach();
            if (list->TabStop) stops.push_back({list->TabOrder, lists_.back()->Window()});
        } else if (auto* button = dynamic_cast<TButtonControl*>(control)) {
            buttons_.push_back(std::make_unique<Win32ButtonPeer>(*button, Window(), id++, module, dialogFont_));
            buttons_.back()->Attach();
            if (button->TabStop) stops.push_back({button->TabOrder, buttons_.back()->Window()});
        } else if (auto* shape = dynamic_cast<TShape*>(control)) {
            shapes_.push_back(std::make_unique<Win32ShapePeer>(*shape, Window()));
            shapes_.back()->Attach();
        }
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const TabStop& a, const TabStop& b) { return a.order < b.order; });
    for (const TabStop& stop : stops) tabStops_.push_back(stop.window);
}

void Win32FormPeer::DetachControls() noexcept {
    for (auto& list : lists_) list->Detach();
    for (auto& button : buttons_) button->Detach();
    for (auto& shape : shapes_) shape->Detach();
}

void Win32FormPeer::DestroyAll() noexcept {
    DetachControls();
    // The children go with the window; their peers only after that.
    window_.reset();
    tabStops_.clear();
    buttons_.clear();
    lists_.clear();
    shapes_.clear();
}

void Win32FormPeer::Destroy() {
    DetachControls();
    HWND window = window_.release();
    if (window && IsWindow(window) && !DestroyWindow(window)) {
        window_.reset(window);
        throw Exception("Error destroying window");
    }
    DestroyAll();
}

// The form's icon is what WM_GETICON answers (the task switcher, tools), but
// it is not set on the window: a dialog frame shows no icon in its title bar,
// and the system would draw one there once set.
void Win32FormPeer::ApplyIcon(const NativeIcon* icon) {
    const auto* native = dynamic_cast<const Win32Icon*>(icon);
    icon_ = native ? native->Handle() : nullptr;
}

void Win32FormPeer::CenterOnScreen() {
    RECT outer{};
    if (!GetWindowRect(Window(), &outer)) return;
    const POINT origin = CentredOrigin(screen_, outer.right - outer.left, outer.bottom - outer.top);
    // The window is made centred; it moves only if the show handler or a
    // change of the screen put it elsewhere.
    if (outer.left == origin.x && outer.top == origin.y) return;
    SetWindowPos(Window(), nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormPeer::ShowAndActivate() {
    lastFocus_ = nullptr;
    ShowWindow(Window(), SW_SHOW);
    SetForegroundWindow(Window());
    SetActiveWindow(Window());
    if (HWND first = FirstTabStop()) SetFocus(first);
}

void Win32FormPeer::RunModalLoop() {
    // A close request that came in before the loop (from the show event, or
    // while a message box of it was up) ends the loop at once.
    while (!closeRequested_ && Window()) {
        MSG message{};
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            // The thread is to end: leave the request for the loop that owns it.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got == -1) break;
        if (IsForForm(message.hwnd) && HandleDialogKey(message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    closeRequested_ = false;
}

void Win32FormPeer::Hide() {
    wasActiveWhenHidden_ = Window() && GetActiveWindow() == Window();
    ShowWindow(Window(), SW_HIDE);
}

bool Win32FormPeer::IsForForm(HWND target) const noexcept {
    return target && (target == Window() || IsChild(Window(), target));
}

bool Win32FormPeer::HandleDialogKey(const MSG& message) {
    if (message.message != WM_KEYDOWN) return false;
    const bool shift = KeyDown(VK_SHIFT), control = KeyDown(VK_CONTROL), alt = KeyDown(VK_MENU);
    switch (message.wParam) {
    case VK_TAB:
        if (control || alt) return false;
        MoveFocus(message.hwnd, shift);
        return true;
    case VK_RETURN:
        if (shift || control || alt) return false;
        if (Win32ButtonPeer* button = ButtonFor(message.hwnd)) button->Click();
        return true;
    case VK_ESCAPE:
        // The form has no cancel button: Esc does nothing.
        return true;
    default:
        return false;
    }
}

void Win32FormPeer::MoveFocus(HWND from, bool backwards) const noexcept {
    std::vector<HWND> stops;
    for (HWND stop : tabStops_)
        if (IsWindowVisible(stop) && IsWindowEnabled(stop)) stops.push_back(stop);
    if (stops.empty()) return;
    const int count = static_cast<int>(stops.size());
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (stops[static_cast<size_t>(i)] == from || IsChild(stops[static_cast<size_t>(i)], from)) at = i;
    int next;
    if (at < 0) next = backwards ? count - 1 : 0;
    else next = (at + (backwards ? count - 1 : 1)) % count;
    SetFocus(stops[static_cast<size_t>(next)]);
}

HWND Win32FormPeer::FirstTabStop() const noexcept {
    for (HWND stop : tabStops_)
        if (IsWindowVisible(stop) && IsWindowEnabled(stop)) return stop;
    return nullptr;
}

Win32ButtonPeer* Win32FormPeer::ButtonFor(HWND window) const noexcept {
    for (const auto& button : buttons_)
        if (button->Window() == window) return button.get();
    return nullptr;
}

Win32ListBoxPeer* Win32FormPeer::ListFor(HWND window) const noexcept {
    for (const auto& list : lists_)
        if (list->Window() == window) return list.get();
    return nullptr;
}

void Win32FormPeer::EraseBackground(HDC dc) const noexcept {
    RECT client{};
    GetClientRect(Window(), &client);
    if (IsSystemColor(form_.Color)) {
        // The system's own brush: never deleted.
        FillRect(dc, &client, GetSysColorBrush(static_cast<int>(form_.Color & 0xFFu)));
        return;
    }
    UniqueBrush brush(CreateSolidBrush(ToColorRef(form_.Color)));
    if (brush) FillRect(dc, &client, brush.get());
}

void Win32FormPeer::PaintShapes() {
    PaintDc paint(Window());
    if (!paint) return;
    for (const auto& shape : shapes_) shape->Paint(paint.get());
}

LRESULT Win32FormPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        // Ends the modal loop; the window stays until the form destroys it.
        closeRequested_ = true;
        // Wakes the loop if the request was sent from elsewhere while it waited.
        PostMessageA(Window(), WM_NULL, 0, 0);
        return 0;
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(icon_);
    case WM_DISPLAYCHANGE:
        screen_ = PrimaryScreenSize();
        break;
    case WM_ERASEBKGND:
        EraseBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_PAINT:
        PaintShapes();
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == LBN_DBLCLK) {
            if (Win32ListBoxPeer* list = ListFor(reinterpret_cast<HWND>(lParam))) list->DoubleClicked();
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(Window(), focus)) lastFocus_ = focus;
        } else {
            // Back to the control that had the focus, as a dialog does.
            HWND target = lastFocus_ && IsChild(Window(), lastFocus_) ? lastFocus_ : FirstTabStop();
            if (target) {
                SetFocus(target);
                return 0;
            }
        }
        break;
    default:
        break;
    }
    return Default(message, wParam, lParam);
}

}  // namespace vcl::win32
