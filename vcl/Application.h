// The library's application object: the application window that owns every
// window and message box of the library, and the default failure display.
#pragma once

#include <string>

#include "vcl/Platform.h"

namespace vcl {

class Exception;

constexpr unsigned kMbOk = 0x0;
constexpr unsigned kMbIconStop = 0x10;

class TApplication {
public:
    WindowHandle Handle() const { return handle_; }
    // Adopts a window as the application window; null is accepted.
    void SetHandle(WindowHandle window);

    std::string ExeName() const;
    // The executable's file name without folder and extension.
    std::string Title() const;

    // 8-bit message box owned by the application window.
    int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) const;

    // The default failure display: the message (with a full stop added when
    // it does not end in one), the title as caption, a stop icon, OK.
    void ShowException(const Exception& failure) const;
    // Shows whatever failure is being handled; call only inside a catch.
    // Never throws.
    void HandleException() const noexcept;

private:
    WindowHandle handle_ = nullptr;
};

TApplication& Application();

// Runs one event or message handler: any failure that escapes it goes to the
// default failure display instead of further up.
template <class Fn>
void RunHandler(Fn&& fn) noexcept {
    try {
        fn();
    } catch (...) {
        Application().HandleException();
    }
}

}  // namespace vcl
