// A window the bench made, destroyed with it unless it is gone already.
#pragma once

#include <windows.h>

#include <utility>

namespace bench {

class OwnedWindow {
public:
    OwnedWindow() = default;
    explicit OwnedWindow(HWND window) : window_(window) {}
    ~OwnedWindow() { reset(); }
    OwnedWindow(OwnedWindow&& other) noexcept : window_(std::exchange(other.window_, nullptr)) {}
    OwnedWindow& operator=(OwnedWindow&& other) noexcept {
        if (this != &other) {
            reset();
            window_ = std::exchange(other.window_, nullptr);
        }
        return *this;
    }
    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;

    HWND get() const { return window_; }
    explicit operator bool() const { return window_ != nullptr; }

    void reset() {
        HWND window = std::exchange(window_, nullptr);
        if (window && IsWindow(window)) DestroyWindow(window);
    }

private:
    HWND window_ = nullptr;
};

}  // namespace bench
