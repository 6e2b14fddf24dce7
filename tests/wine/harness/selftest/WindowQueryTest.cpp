// Finding windows and reading them back as GBK bytes.
#include <gtest/gtest.h>

#include "tests/wine/harness/ListBoxRows.h"
#include "tests/wine/harness/WindowQuery.h"
#include "tests/wine/harness/selftest/ProbeFixture.h"

namespace {

using namespace wineharness;
using wineharness_test::kProbeTitle;
using wineharness_test::ProbeFixture;
using wineharness_test::ProbeWindow;

// A short wait for windows that must not be found: the probe exists
// before the search starts, so waiting longer could not change the answer.
constexpr int kAbsentMs = 200;
// Time limit where the window should be found, or should count as gone.
constexpr int kPresentMs = 5000;

// 480 bytes but only 240 characters, so a reader that mixes up the two lengths cuts the row short
// or returns too much.
std::string LongGbkRow() {
    std::string row;
    for (int i = 0; i < 120; ++i) row += "\xCD\xA8\xB5\xC0";  // 通道
    return row;
}

TEST_F(ProbeFixture, WaitForWindowMatchesEveryGivenField) {
    const DWORD process = GetCurrentProcessId();
    const DWORD thread = GetCurrentThreadId();
    // One search and whether it must find the probe. A null class, an empty title or an id of 0
    // leaves that field out of the comparison; the id may name either a process or a thread.
    struct Case {
        const char* name;
        const char* className;
        std::string title;
        DWORD id;
        bool found;
    };
    // The cases that must fail each spoil a single field and leave the others right or unset, so
    // that field alone has to reject the probe. A title must match in full: neither its first six
    // bytes nor an added blank will do.
    const std::vector<Case> cases = {
        {"class, title and process", "VelmoraHarnessProbe", kProbeTitle, process, true},
        {"title and thread", nullptr, kProbeTitle, thread, true},
        {"class only", "VelmoraHarnessProbe", "", 0, true},
        {"title only", nullptr, kProbeTitle, 0, true},
        {"title is compared byte for byte", nullptr, kProbeTitle.substr(0, 6), 0, false},
        {"title with a trailing blank", nullptr, kProbeTitle + " ", 0, false},
        {"another class", "#32770", kProbeTitle, 0, false},
        {"an id no process or thread has", nullptr, kProbeTitle, 0x7FFFFFF0, false},
    };
    for (const auto& c : cases) {
        HWND found = WaitForWindow(c.className, c.title, c.id, c.found ? kPresentMs : kAbsentMs);
        // Compares the handle itself, so finding some other window fails too.
        EXPECT_EQ(found, c.found ? probe->window() : nullptr) << c.name;
    }
}

// A hidden window still exists: the default filter passes over it, and clearing visibleOnly brings
// it back as the only match for the title.
TEST_F(ProbeFixture, WindowFilterSkipsHiddenWindowsUnlessAsked) {
    WindowFilter filter;
    filter.title = kProbeTitle;
    ShowWindow(probe->window(), SW_HIDE);
    EXPECT_TRUE(FindTopLevelWindows(filter).empty());
    filter.visibleOnly = false;
    EXPECT_EQ(FindTopLevelWindows(filter), std::vector<HWND>{probe->window()});
    // The probe is hidden here, not destroyed, so being gone means no longer visible.
    EXPECT_TRUE(WaitForWindowGone(probe->window(), kPresentMs));
}

TEST_F(ProbeFixture, TextsAndStatesReadBack) {
    EXPECT_EQ(WindowTextA(probe->window()), kProbeTitle);
    EXPECT_EQ(WindowTextA(probe->button()), "Press");
    EXPECT_EQ(ClassNameA(probe->list()), "ListBox");
    EXPECT_EQ(Owner(probe->window()), nullptr);
    EXPECT_EQ(WindowThreadId(probe->window()), GetCurrentThreadId());
    EXPECT_EQ(WindowProcessId(probe->window()), GetCurrentProcessId());
    EXPECT_TRUE(IsEnabled(probe->button()));
    EnableWindow(probe->button(), FALSE);
    EXPECT_FALSE(IsEnabled(probe->button()));
    // The system registers this class as "Button"; the lower-case name finds it all the same, so
    // the class filter ignores case. The button is disabled by now and must still be listed.
    EXPECT_EQ(ChildWindows(probe->window(), "button"), std::vector<HWND>{probe->button()});
    // Without a class name both children come back, the button and the list.
    EXPECT_EQ(ChildWindows(probe->window()).size(), 2u);
}

TEST_F(ProbeFixture, ClientRectOnScreenFollowsTheWindow) {
    const RECT client = ClientRectOnScreen(probe->window());
    const RECT frame = WindowRectOnScreen(probe->window());
    EXPECT_EQ(frame.left, wineharness_test::kProbePosition.x);
    EXPECT_EQ(frame.top, wineharness_test::kProbePosition.y);
    EXPECT_GT(client.top, frame.top);  // below the caption
    // The client area ends 20 pixels to the right of the swatch (380 + 20) and 20 below the list
    // (250 + 20).
    EXPECT_EQ(client.right - client.left, 400);
    EXPECT_EQ(client.bottom - client.top, 270);
    // Child rectangles are relative to the client area, so the button's place on the screen is the
    // client corner plus (20, 20).
    const RECT button = WindowRectOnScreen(probe->button());
    EXPECT_EQ(button.left, client.left + ProbeWindow::kButtonRect.left);
    EXPECT_EQ(button.top, client.top + ProbeWindow::kButtonRect.top);
    // A push button has no non-client border, so its client width equals its full width, 140 - 20
    // = 120.
    const RECT buttonClient = ClientRectOnScreen(probe->button());
    EXPECT_EQ(buttonClient.right - buttonClient.left, ProbeWindow::kButtonRect.right - ProbeWindow::kButtonRect.left);
}

TEST_F(ProbeFixture, FocusOfThreadNamesTheFocusedControl) {
    // The list comes twice so that the focus is seen to move in both directions; a reading that
    // stuck at an earlier control would fail.
    for (HWND control : {probe->list(), probe->button(), probe->list()}) {
        SetFocus(control);
        EXPECT_EQ(FocusOfThread(GetCurrentThreadId()), control);
        EXPECT_EQ(FocusOfWindowThread(probe->window()), control);
        // Focus goes to a child, but the active window remains the top-level one.
        EXPECT_EQ(ActiveWindowOfThread(GetCurrentThreadId()), probe->window());
    }
}

TEST_F(ProbeFixture, ListBoxRowsComeBackAsTheBytesPutIn) {
    // From no rows at all to rows longer than 256 bytes. The empty string in the fourth case must
    // come back as a row of its own and not be dropped.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"SMTP"},
        {"\xCD\xA8\xB5\xC0", "\xB7\xA2\xCB\xCD\xCD\xA8\xB5\xC0\xB6\xFE", "mixed \xCD\xA8\xB5\xC0 2"},
        {"", "after an empty row"},
        {std::string(300, 'x'), LongGbkRow()},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Each round has to replace the rows of the one before: case 3 expects two rows after case
        // 2 put in three.
        probe->SetRows(cases[i]);
        EXPECT_EQ(ListBoxRowsA(probe->list()), cases[i]) << "case " << i;
    }
}

TEST_F(ProbeFixture, ListBoxRowRectsLieInsideTheList) {
    probe->SetRows({"a", "b", "c"});
    const RECT list = ClientRectOnScreen(probe->list());
    RECT previous{};
    for (int row = 0; row < 3; ++row) {
        const RECT rect = ListBoxRowRectOnScreen(probe->list(), row);
        EXPECT_GE(rect.left, list.left);
        EXPECT_LE(rect.right, list.right);
        EXPECT_GE(rect.top, list.top);
        if (row > 0) {
            // Rows touch without gap or overlap, as a rectangle's bottom is exclusive: the next
            // row starts exactly there.
            EXPECT_EQ(rect.top, previous.bottom);
        }
        previous = rect;
    }
    // Only rows 0 to 2 exist; an index past the end gives an empty rectangle.
    const RECT missing = ListBoxRowRectOnScreen(probe->list(), 7);
    EXPECT_TRUE(IsRectEmpty(&missing));
    SendMessageA(probe->list(), LB_SETCURSEL, 1, 0);
    EXPECT_EQ(ListBoxSelection(probe->list()), 1);
    // Index -1 clears the selection, and the helper then reports -1 as the list box does.
    SendMessageA(probe->list(), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(ListBoxSelection(probe->list()), -1);
}

}  // namespace
