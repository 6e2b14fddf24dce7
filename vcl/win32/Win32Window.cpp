#include "vcl/win32/Win32Window.h"

#include "vcl/Application.h"

namespace vcl::win32 {
namespace {

// A failure that reached the window procedure: shown once through the
// default failure display; the message still gets its default handling, so
// that, for one, a failed paint does not ask to be repainted for ever.
LRESULT AfterFailure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    static bool reporting = false;
    if (!reporting) {
        reporting = true;
        Application().HandleException();
        reporting = false;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK Win32Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    Win32Window* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        if (self) {
            self->window_ = window;
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
    } else {
        self = reinterpret_cast<Win32Window*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    }
    // Messages that come before WM_NCCREATE (WM_GETMINMAXINFO) have no object yet.
    if (!self) return DefWindowProcA(window, message, wParam, lParam);

    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    try {
        return self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        return AfterFailure(window, message, wParam, lParam);
    }
}

}  // namespace vcl::win32
