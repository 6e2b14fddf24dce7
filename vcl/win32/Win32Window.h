// Base of the window system's own window classes: binds a C++ object to its
// window for the window's lifetime and keeps every C++ exception inside the
// window procedure.
#pragma once

#include "vcl/win32/Win32Api.h"

namespace vcl::win32 {

class Win32Window {
public:
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // The bound window; null before WM_NCCREATE and after WM_NCDESTROY.
    HWND Window() const noexcept { return window_; }

    // The window procedure of every class whose windows are created with a
    // Win32Window* as CreateWindowEx's last argument.
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

protected:
    Win32Window() = default;
    ~Win32Window() = default;

    // One message for the bound window; may throw (the procedure catches).
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) const noexcept {
        return DefWindowProcA(window_, message, wParam, lParam);
    }

private:
    HWND window_ = nullptr;
};

}  // namespace vcl::win32
