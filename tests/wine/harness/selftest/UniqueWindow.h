/*
 * Holds at most one window handle and destroys that window on destruction, on reset or when
 * another is moved in. A move empties its source, so two owners never share a handle.
 */
#pragma once
// Owner of a window this test thread created.
#include <windows.h>

#include <utility>

namespace wineharness_test {

class UniqueWindow {
public:
    UniqueWindow() = default;
    explicit UniqueWindow(HWND window) : window_(window) {}
    ~UniqueWindow() { reset(); }
    UniqueWindow(UniqueWindow&& other) noexcept : window_(std::exchange(other.window_, nullptr)) {}
    UniqueWindow& operator=(UniqueWindow&& other) noexcept {
        // Without this test a self-move would destroy the window it should keep.
        if (this != &other) {
            reset();
            window_ = std::exchange(other.window_, nullptr);
        }
        return *this;
    }
    UniqueWindow(const UniqueWindow&) = delete;
    UniqueWindow& operator=(const UniqueWindow&) = delete;

    HWND get() const { return window_; }
    explicit operator bool() const { return window_ != nullptr; }

    void reset() {
        // The window may already be gone, for example destroyed with its parent.
        if (window_ && IsWindow(window_)) DestroyWindow(window_);
        window_ = nullptr;
    }

private:
    HWND window_ = nullptr;
};

}  // namespace wineharness_test
