// Real input through X: xdotool runs on the Linux side, synchronously, and
// its keys and clicks arrive at the Wine window like a user's.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/wine/harness/ForegroundWindow.h"
#include "tests/wine/harness/ListBoxRows.h"
#include "tests/wine/harness/MessagePump.h"
#include "tests/wine/harness/WindowQuery.h"
#include "tests/wine/harness/XdoTool.h"
#include "tests/wine/harness/selftest/ProbeFixture.h"

namespace {

using namespace wineharness;
using wineharness_test::ProbeFixture;
using wineharness_test::ProbeWindow;

constexpr int kEventTimeoutMs = 10000;

TEST(XdoTool, ReportsExitStatusAndOutput) {
    struct Case {
        std::string arguments;
        bool succeeds;
        std::string outputContains;
    };
    const std::vector<Case> cases = {
        {"getmouselocation", true, "x:"},
        {"version", true, "xdotool version"},
        {"no-such-command", false, "no-such-command"},
        {"key", false, ""},
    };
    for (const auto& c : cases) {
        const XdoResult result = XdoTool(c.arguments);
        EXPECT_EQ(result.ok(), c.succeeds) << c.arguments << ": " << result.exitCode << " " << result.output;
        EXPECT_NE(result.exitCode, -1) << c.arguments << " did not run: " << result.output;
        EXPECT_NE(result.output.find(c.outputContains), std::string::npos) << c.arguments << ": " << result.output;
    }
}

// The pointer is where xdotool put it as soon as XdoTool returns, and X
// root coordinates are Wine's screen coordinates.
TEST(XdoTool, MouseMoveHasHappenedWhenItReturns) {
    const std::vector<POINT> points = {{10, 20}, {640, 512}, {1279, 1023}, {0, 0}, {333, 77}};
    for (const POINT& target : points) {
        const XdoResult moved = MoveMouse(target);
        ASSERT_TRUE(moved.ok()) << moved.output;
        POINT cursor{-1, -1};
        ASSERT_TRUE(GetCursorPos(&cursor));
        EXPECT_EQ(cursor.x, target.x);
        EXPECT_EQ(cursor.y, target.y);
    }
}

TEST_F(ProbeFixture, XWindowSitsAtTheWineWindowPosition) {
    // The title goes through the command line as GBK and reaches xdotool
    // as UTF-8, which is also how Wine names the X window.
    const XdoResult found = XdoTool({"search", "--name", "^" + wineharness_test::kProbeTitle + "$", "getwindowgeometry"});
    ASSERT_TRUE(found.ok()) << found.output;
    int x = -1;
    int y = -1;
    const auto position = found.output.find("Position:");
    ASSERT_NE(position, std::string::npos) << found.output;
    ASSERT_EQ(std::sscanf(found.output.c_str() + position, "Position: %d,%d", &x, &y), 2) << found.output;
    // Unmanaged (the test prefixes), Wine draws the frame itself and its X
    // window covers the whole window rectangle.
    const RECT frame = WindowRectOnScreen(probe->window());
    EXPECT_EQ(x, frame.left);
    EXPECT_EQ(y, frame.top);
    int width = -1;
    int height = -1;
    const auto geometry = found.output.find("Geometry:");
    ASSERT_NE(geometry, std::string::npos) << found.output;
    ASSERT_EQ(std::sscanf(found.output.c_str() + geometry, "Geometry: %dx%d", &width, &height), 2) << found.output;
    EXPECT_EQ(width, frame.right - frame.left);
    EXPECT_EQ(height, frame.bottom - frame.top);
}

TEST_F(ProbeFixture, KeysReachTheFocusedControl) {
    struct Case {
        const char* name;
        int startFocusId;
        std::string keys;
        int expectedFocusId;
        int expectedClicks;
    };
    const std::vector<Case> cases = {
        {"tab from list to button", ProbeWindow::kListId, "Tab", ProbeWindow::kButtonId, 0},
        {"space presses the button", ProbeWindow::kButtonId, "space", ProbeWindow::kButtonId, 1},
        {"tab then space", ProbeWindow::kListId, "Tab space", ProbeWindow::kButtonId, 1},
        {"shift+tab from button to list", ProbeWindow::kButtonId, "shift+Tab", ProbeWindow::kListId, 0},
        {"space on the list clicks nothing", ProbeWindow::kListId, "space", ProbeWindow::kListId, 0},
    };
    DialogKeyboardScope keyboard(probe->window());
    ASSERT_TRUE(BringToForeground(probe->window())) << "foreground " << GetForegroundWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetFocus(GetDlgItem(probe->window(), c.startFocusId));
        probe->ResetEvents();
        const XdoResult pressed = PressKeys(c.keys);
        ASSERT_TRUE(pressed.ok()) << pressed.output;
        HWND expectedFocus = GetDlgItem(probe->window(), c.expectedFocusId);
        const bool arrived = PumpUntil(
            [&] { return probe->buttonClicks() == c.expectedClicks && GetFocus() == expectedFocus; }, kEventTimeoutMs);
        // Let anything extra that the keys might cause show up too.
        PumpFor(100);
        EXPECT_TRUE(arrived);
        EXPECT_EQ(probe->buttonClicks(), c.expectedClicks);
        EXPECT_EQ(FocusOfThread(GetCurrentThreadId()), expectedFocus);
    }
}

TEST_F(ProbeFixture, MouseClickPressesTheButton) {
    ASSERT_TRUE(BringToForeground(probe->window()));
    const XdoResult clicked = ClickAt(CentreOf(WindowRectOnScreen(probe->button())));
    ASSERT_TRUE(clicked.ok()) << clicked.output;
    EXPECT_TRUE(PumpUntil([&] { return probe->buttonClicks() == 1; }, kEventTimeoutMs));
    PumpFor(100);
    EXPECT_EQ(probe->buttonClicks(), 1);
}

TEST_F(ProbeFixture, DoubleClickOnARowReportsThatRow) {
    const std::vector<std::string> rows = {
        "\xB5\xDA\xD2\xBB\xD0\xD0",              // 第一行
        "SMTP",
        "\xB7\xA2\xCB\xCD\xCD\xA8\xB5\xC0\xB6\xFE",  // 发送通道二
        "last",
    };
    probe->SetRows(rows);
    ASSERT_TRUE(BringToForeground(probe->window()));
    // Rows far enough apart that no click pairs up with the previous one.
    for (int row : {2, 0, 3}) {
        SCOPED_TRACE("row " + std::to_string(row));
        probe->ResetEvents();
        const RECT rowRect = ListBoxRowRectOnScreen(probe->list(), row);
        ASSERT_LT(rowRect.top, rowRect.bottom);
        const XdoResult clicked = DoubleClickAt(CentreOf(rowRect));
        ASSERT_TRUE(clicked.ok()) << clicked.output;
        EXPECT_TRUE(PumpUntil([&] { return !probe->doubleClickedRows().empty(); }, kEventTimeoutMs));
        PumpFor(100);
        EXPECT_EQ(probe->doubleClickedRows(), std::vector<int>{row});
        EXPECT_EQ(ListBoxSelection(probe->list()), row);
    }
}

}  // namespace
