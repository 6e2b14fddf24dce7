/*
 * Creates a small window with a push button and a list box, and records button clicks and
 * double-clicked rows so that tests can compare them with the input they sent. The constructor
 * registers the class, creates and shows the window, then waits for its coloured swatch to appear
 * on screen. Messages go from WindowProc through Handle to OnCommand, which updates the records;
 * posted input gets there once the creating thread pumps.
 */
#include "tests/wine/harness/selftest/ProbeWindow.h"

#include <stdexcept>

#include "tests/wine/harness/Screenshot.h"
#include "tests/wine/harness/WindowQuery.h"

namespace wineharness_test {

namespace {
const char kClassName[] = "VelmoraHarnessProbe";
constexpr int kClientWidth = 400;
constexpr int kClientHeight = 270;
constexpr int kShowTimeoutMs = 10000;

// For a child window the menu parameter carries the control id, which comes back in the low word
// of WM_COMMAND. WS_TABSTOP lets dialog-style Tab handling reach the control.
HWND CreateChild(HWND parent, const char* className, const char* text, DWORD style, const RECT& rect, int id) {
    return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}
}  // namespace

// The class name is fixed and registered per object, so a second probe in the process while one
// exists would fail to register and throw.
ProbeWindow::ProbeWindow(const std::string& titleBytes, POINT topLeft)
    : background_(CreateSolidBrush(kBackgroundColour)), swatch_(CreateSolidBrush(kSwatchColour)) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    class_ = RegisterClassExA(&windowClass);
    if (!class_) throw std::runtime_error("RegisterClassEx failed");

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    RECT frame{0, 0, kClientWidth, kClientHeight};
    // Grows the client area to the outer size. With a 3-pixel border and a 20-pixel caption, the
    // frame would become -3, -23, 403, 273, hence a window of 406 by 296.
    AdjustWindowRect(&frame, style, FALSE);
    window_ = wineharness::UniqueWindow(CreateWindowExA(0, kClassName, titleBytes.c_str(), style, topLeft.x, topLeft.y,
                                           frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                           GetModuleHandleA(nullptr), this));
    if (!window_) {
        // The destructor does not run when a constructor throws, so the class is unregistered
        // here.
        UnregisterClassA(kClassName, GetModuleHandleA(nullptr));
        throw std::runtime_error("CreateWindowEx failed");
    }
    button_ = CreateChild(window(), "BUTTON", "Press", BS_PUSHBUTTON, kButtonRect, kButtonId);
    list_ = CreateChild(window(), "LISTBOX", "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY, kListRect, kListId);

    ShowWindow(window(), SW_SHOWNORMAL);
    UpdateWindow(window());
    const RECT swatch = SwatchOnScreen();
    // UpdateWindow has the window painted, but the pixels may reach the screen later; tests that
    // look at the screen or click need them there.
    wineharness::WaitForPixel(wineharness::CentreOf(swatch), kSwatchColour, kShowTimeoutMs);
}

ProbeWindow::~ProbeWindow() {
    // The window goes first, because a class cannot be unregistered while a window of it exists.
    window_.reset();
    UnregisterClassA(kClassName, GetModuleHandleA(nullptr));
}

RECT ProbeWindow::SwatchOnScreen() const {
    POINT topLeft{kSwatchRect.left, kSwatchRect.top};
    POINT bottomRight{kSwatchRect.right, kSwatchRect.bottom};
    ClientToScreen(window(), &topLeft);
    ClientToScreen(window(), &bottomRight);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// The list is unsorted, so rows are appended in order and the index in rows equals the list box
// index.
void ProbeWindow::SetRows(const std::vector<std::string>& rows) {
    SendMessageA(list_, LB_RESETCONTENT, 0, 0);
    for (const auto& row : rows) SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
}

void ProbeWindow::ResetEvents() {
    buttonClicks_ = 0;
    doubleClickedRows_.clear();
}

LRESULT CALLBACK ProbeWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // Stores the object passed as the last argument of CreateWindowExA, so that later messages
        // find it.
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<ProbeWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages sent during CreateWindowExA arrive before window_ is assigned, and Handle relies on
    // window(); they get default handling.
    if (!self || !self->window_) return DefWindowProcA(window, message, wParam, lParam);
    try {
        return self->Handle(message, wParam, lParam);
    } catch (...) {
        // Nothing may unwind into the window manager's frames.
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

LRESULT ProbeWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window(), &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, background_.get());
        // Nonzero tells Windows that the background is done; the class has no brush of its own.
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
        HDC dc = BeginPaint(window(), &paint);
        FillRect(dc, &kSwatchRect, swatch_.get());
        EndPaint(window(), &paint);
        return 0;
    }
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    default:
        return DefWindowProcA(window(), message, wParam, lParam);
    }
}

void ProbeWindow::OnCommand(int id, int code) {
    if (id == kButtonId && code == BN_CLICKED) ++buttonClicks_;
    if (id == kListId && code == LBN_DBLCLK) {
        // The first click of the pair has already selected the row, so the current selection is
        // the row that was double-clicked. LBS_NOTIFY makes the list send this code.
        doubleClickedRows_.push_back(static_cast<int>(SendMessageA(list_, LB_GETCURSEL, 0, 0)));
    }
}

}  // namespace wineharness_test
