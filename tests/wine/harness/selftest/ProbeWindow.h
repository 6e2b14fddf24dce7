#pragma once
// A real top-level window for the harness's own tests: a push button, a
// list box with LBS_NOTIFY and a swatch painted in a known colour, on a
// background of another known colour. It records what its controls report.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/harness/GdiHandles.h"

namespace wineharness_test {

class ProbeWindow {
public:
    static constexpr int kButtonId = 101;
    static constexpr int kListId = 102;
    static constexpr COLORREF kSwatchColour = RGB(0x1E, 0x90, 0xC8);
    static constexpr COLORREF kBackgroundColour = RGB(0xF4, 0xE8, 0xC0);
    // Client-area rectangles of the children and the swatch.
    static constexpr RECT kButtonRect{20, 20, 140, 50};
    static constexpr RECT kListRect{20, 70, 260, 250};
    static constexpr RECT kSwatchRect{300, 20, 380, 100};

    // Shows the window at the given screen position and waits until it is
    // on the screen.
    ProbeWindow(const std::string& titleBytes, POINT topLeft);
    ~ProbeWindow();
    ProbeWindow(const ProbeWindow&) = delete;
    ProbeWindow& operator=(const ProbeWindow&) = delete;

    HWND window() const { return window_.get(); }
    HWND button() const { return button_; }
    HWND list() const { return list_; }
    RECT SwatchOnScreen() const;

    void SetRows(const std::vector<std::string>& rows);

    int buttonClicks() const { return buttonClicks_; }
    const std::vector<int>& doubleClickedRows() const { return doubleClickedRows_; }
    void ResetEvents();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(int id, int code);

    wineharness::Brush background_;
    wineharness::Brush swatch_;
    ATOM class_ = 0;
    wineharness::UniqueWindow window_;
    HWND button_ = nullptr;
    HWND list_ = nullptr;
    int buttonClicks_ = 0;
    std::vector<int> doubleClickedRows_;
};

}  // namespace wineharness_test
