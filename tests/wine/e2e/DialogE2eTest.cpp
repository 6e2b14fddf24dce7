// The dialog as an operator meets it: modal over the host window, keys,
// closing, and what it looks like on the screen.
#include "tests/wine/e2e/HostFixture.h"
#include "tests/wine/harness/WineHarness.h"

using namespace wineharness;

namespace {

class DialogE2eTest : public HostFixture {
protected:
    DialogE2eTest() { CreateChannels({{"1", "'普通通道'"}, {"2", "'Ironport'"}}); }
};

TEST_F(DialogE2eTest, ModalOverTheHostUntilClosedFromItsFrame) {
    // The start values of the flags are the opposite of what is expected below, so a callback that
    // ends early cannot pass by accident.
    struct Seen {
        std::string title;
        HWND owner = nullptr;
        bool hostEnabled = true;
        HWND focus = nullptr;
        LONG style = 0, exStyle = 0;
        RECT client{};
        bool openAfterEscape = false, openAfterClick = false;
    } seen;
    // Declared outside the callback because its handles are compared after the call, when the
    // windows themselves are gone.
    ShownDialog shown;
    // The call blocks until the dialog closes, so the callback gathers what can be seen while it
    // is open and then closes it. An ASSERT inside leaves just the callback, and the checks below
    // still run.
    unsigned char result = CallSPSet([&] {
        shown = WaitForDialog();
        ASSERT_NE(shown.window, nullptr);
        seen.title = WindowTextA(shown.window);
        seen.owner = Owner(shown.window);
        seen.hostEnabled = IsEnabled(hostWindow);
        seen.focus = FocusOfWindowThread(shown.window);
        seen.style = GetWindowLongA(shown.window, GWL_STYLE);
        seen.exStyle = GetWindowLongA(shown.window, GWL_EXSTYLE);
        GetClientRect(shown.window, &seen.client);
        EXPECT_TRUE(PressKeys("Escape").ok());
        seen.openAfterEscape = StillOpenAfterAWhile(shown);
        // A click on the button with no row selected changes nothing either.
        EXPECT_TRUE(ClickAt(CentreOf(WindowRectOnScreen(shown.button))).ok());
        seen.openAfterClick = StillOpenAfterAWhile(shown);
        CloseWithAltF4(shown);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(seen.title, Gbk("SP接口设置"));
    EXPECT_EQ(seen.owner, hostWindow);
    EXPECT_FALSE(seen.hostEnabled);
    EXPECT_EQ(seen.focus, shown.button);
    // The frame cannot be resized, minimised or maximised, but it keeps the system menu, through
    // which the dialog is closed.
    EXPECT_EQ(seen.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    EXPECT_NE(seen.style & WS_SYSMENU, 0);
    EXPECT_NE(seen.exStyle & WS_EX_DLGMODALFRAME, 0);
    // The layout's client area is 331 by 401 units; Scaled turns these into pixels of the current
    // screen density.
    EXPECT_EQ(seen.client.right, Scaled(331));
    EXPECT_EQ(seen.client.bottom, Scaled(401));
    EXPECT_TRUE(seen.openAfterEscape);
    EXPECT_TRUE(seen.openAfterClick);
    // The modal loop has to give the host window back on return, and the dialog's window must be
    // destroyed and not merely hidden.
    EXPECT_TRUE(IsEnabled(hostWindow));
    EXPECT_FALSE(IsWindow(shown.window));
}

// The dialog opens with the focus on the button, so the first Tab goes to the list and the second
// wraps round to the button.
TEST_F(DialogE2eTest, TabMovesFocusAndKeysOnTheButtonDoNotClose) {
    HWND afterTab = nullptr, afterSecondTab = nullptr;
    bool openAfterKeys = false;
    unsigned char result = CallSPSet([&] {
        ShownDialog shown = WaitForDialog();
        ASSERT_NE(shown.window, nullptr);
        EXPECT_TRUE(PressKeys("Tab").ok());
        // Gives the dialog time to handle the key before the focus is read.
        PumpFor(300);
        afterTab = FocusOfWindowThread(shown.window);
        EXPECT_TRUE(PressKeys("Tab").ok());
        PumpFor(300);
        afterSecondTab = FocusOfWindowThread(shown.window);
        // Both keys reach the focused button, but no row is selected, so there is no channel to
        // act on and the dialog stays.
        EXPECT_TRUE(PressKeys("Return space").ok());
        openAfterKeys = StillOpenAfterAWhile(shown);
        EXPECT_EQ(ListBoxSelection(shown.list), -1);
        // Close from the window menu this time.
        PostMessageW(shown.window, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_TRUE(WaitForWindowGone(shown.window, 5000));
        // Tested after the dialog has been closed, so a wrong focus order does not leave it open.
        // The failure text gives all four handles, to show where the focus went instead.
        if (afterTab == shown.list && afterSecondTab == shown.button) return;
        ADD_FAILURE() << "focus went " << afterTab << " then " << afterSecondTab << "; list " << shown.list
                      << ", button " << shown.button;
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(openAfterKeys);
}

// The constructor throws on a null context before ShowModal is reached. RunSPSet catches that
// after the dialog is released and puts the message behind its own prefix.
TEST_F(DialogE2eTest, NullContextShowsOneBoxOverTheHost) {
    MessageBoxContent box;
    bool dialogSeen = false;
    unsigned char result = CallSPSet(nullptr, [&] {
        HWND window = WaitForMessageBox(GetCurrentProcessId(), 20000);
        ASSERT_NE(window, nullptr);
        box = ReadMessageBox(window);
        dialogSeen = !FindTopLevelWindows({std::string("TFrmSPSet"), std::nullopt, GetCurrentProcessId(), 0, false}).empty();
        FocusForInput(window);
        EXPECT_TRUE(PressKeys("Return").ok());
        EXPECT_TRUE(WaitForWindowGone(window, 5000));
    });
    // A failed dialog is reported to the operator alone: the host still gets 1.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(box.caption, Gbk("系统提示"));
    EXPECT_EQ(box.text, Gbk("SP接口设置失败:No host context was given"));
    EXPECT_EQ(box.ButtonTexts(), std::vector<std::string>{Gbk("确定")});
    EXPECT_FALSE(box.hasIcon);
    // The host window was adopted before the dialog was attempted, so the box has an owner even
    // though there is no dialog.
    EXPECT_EQ(box.owner, hostWindow);
    EXPECT_FALSE(dialogSeen);
}

// A host window handle that names no window: the dialog cannot be made, and
// the box that says so stands without an owner, modal to the host's thread.
struct NoWindowCase {
    const char* name;
    HWND (*handle)();
};

// GoogleTest finds this by name and uses it to print the parameter; without it, failures would
// show the raw bytes of the struct.
void PrintTo(const NoWindowCase& c, std::ostream* out) { *out << c.name; }

// Gives a handle that was valid once. It is copied before the reset, since the wrapper no longer
// holds it afterwards.
HWND DestroyedWindow() {
    vcl::win32::UniqueWindow window(CreateWindowExW(0, L"VelmoraTestHost", L"Gone", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                                    100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    const HWND stale = window.get();
    window.reset();
    return stale;
}

// Made up: its upper word is neither 0 nor 0xFFFF, which the system would
// take for whichever window holds the slot its lower word names.
HWND MadeUpWindow() { return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x7E57BAD0u)); }

// The table holds functions and not handles, so each handle is made inside the running test and
// not during static initialisation.
const NoWindowCase kNoWindowCases[] = {{"DestroyedWindow", &DestroyedWindow}, {"MadeUpHandle", &MadeUpWindow}};

// Builds on the dialog fixture so that the real host window exists too: the test checks that it is
// disabled although the call was given another handle.
class HostWindowIsNoWindowE2eTest : public DialogE2eTest, public ::testing::WithParamInterface<NoWindowCase> {};

TEST_P(HostWindowIsNoWindowE2eTest, TheFailureIsShownInABoxWithoutOwner) {
    HWND notAWindow = GetParam().handle();
    // A null handle would give a box without an owner anyway and prove nothing. The next check
    // catches a stale handle value that the system has already given to a new window.
    ASSERT_NE(notAWindow, nullptr);
    ASSERT_FALSE(IsWindow(notAWindow));
    MessageBoxContent box;
    bool dialogSeen = false, hostEnabledUnderBox = true;
    unsigned char result = CallSPSetWithWindow(notAWindow, &context, [&] {
        HWND window = WaitForMessageBox(GetCurrentProcessId(), 20000);
        ASSERT_NE(window, nullptr);
        box = ReadMessageBox(window);
        // Read while the box is up: having no owner, it must still disable the other windows of
        // the thread.
        hostEnabledUnderBox = IsEnabled(hostWindow);
        dialogSeen =
            !FindTopLevelWindows({std::string("TFrmSPSet"), std::nullopt, GetCurrentProcessId(), 0, false}).empty();
        FocusForInput(window);
        EXPECT_TRUE(PressKeys("Return").ok());
        EXPECT_TRUE(WaitForWindowGone(window, 5000));
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(box.caption, Gbk("系统提示"));
    EXPECT_EQ(box.text, Gbk("SP接口设置失败:Error creating window"));
    EXPECT_EQ(box.ButtonTexts(), std::vector<std::string>{Gbk("确定")});
    EXPECT_FALSE(box.hasIcon);
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_FALSE(dialogSeen);
    EXPECT_FALSE(hostEnabledUnderBox) << "the box is modal to the host's thread";
    // The disabling has to end with the box, or the host would stay dead to input.
    EXPECT_TRUE(IsEnabled(hostWindow));
}

// The empty first argument leaves out the instantiation prefix. The case names become part of the
// test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, HostWindowIsNoWindowE2eTest, ::testing::ValuesIn(kNoWindowCases),
                         [](const ::testing::TestParamInfo<NoWindowCase>& info) { return info.param.name; });

// The frame line, the list and the button where the layout puts them, at
// whatever density the screen has.
TEST_F(DialogE2eTest, FrameListAndButtonOnTheScreen) {
    // The pixels are captured while the dialog is open and examined after it has closed, so a
    // failed check cannot leave it standing.
    Screenshot shot;
    POINT origin{};
    unsigned char result = CallSPSet([&] {
        ShownDialog shown = WaitForDialog();
        ASSERT_NE(shown.window, nullptr);
        RECT client = ClientRectOnScreen(shown.window);
        origin = {client.left, client.top};
        // Wait until the frame has reached the screen.
        WaitForPixel({origin.x + Scaled(8), origin.y + Scaled(100)}, RGB(126, 157, 185), 5000);
        shot = Screenshot::OfClientArea(shown.window);
        // Has to come before the close, while the dialog is still on the screen to be saved.
        if (::testing::Test::HasFailure()) SaveScreenArtefact("FrameListAndButtonOnTheScreen");
        CloseWithAltF4(shown);
    });
    EXPECT_EQ(result, 1);
    ASSERT_FALSE(shot.empty());
    const COLORREF frame = RGB(126, 157, 185);
    // Takes positions relative to the client area and adds its screen origin, because the
    // screenshot is addressed in screen coordinates.
    auto at = [&](int x, int y) { return shot.PixelAt(origin.x + x, origin.y + y); };
    // Right and bottom are the last pixels inside the frame. One is subtracted after scaling, so
    // it stays one device pixel at any density: unscaled, they are column 318 and row 354.
    const int left = Scaled(8), top = Scaled(15), right = Scaled(319) - 1, bottom = Scaled(355) - 1;
    // The four sides of the frame, sampled along their length.
    for (int i = 1; i < 10; ++i) {
        // Nine points per side, leaving out the corners. Unscaled, i = 5 gives row 15 + 339 * 5 /
        // 10 = 184 and column 8 + 310 * 5 / 10 = 163.
        int y = top + (bottom - top) * i / 10, x = left + (right - left) * i / 10;
        EXPECT_EQ(at(left, y), frame) << "left side at row " << y << ": " << ColourName(at(left, y));
        EXPECT_EQ(at(right, y), frame) << "right side at row " << y << ": " << ColourName(at(right, y));
        EXPECT_EQ(at(x, top), frame) << "top side at column " << x << ": " << ColourName(at(x, top));
        EXPECT_EQ(at(x, bottom), frame) << "bottom side at column " << x << ": " << ColourName(at(x, bottom));
    }
    // Just outside the frame is the dialog's face; inside it the list's white.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(at(left - 1, (top + bottom) / 2), face);
    // Sampled just above the bottom line, well below the two rows, so that no row text is hit.
    EXPECT_EQ(at(left + 1, bottom - 2), RGB(255, 255, 255));
    EXPECT_EQ(at(right - 1, bottom - 2), RGB(255, 255, 255));
    // The button: its caption darkens some pixels of its face, and nothing of
    // it spills past its right and bottom edges.
    RECT button = {origin.x + Scaled(245), origin.y + Scaled(366), origin.x + Scaled(320), origin.y + Scaled(391)};
    // Four pixels are cut off each side to keep the button's border out of the count. Unscaled, 75
    // by 25 becomes 67 by 17, or 1139 pixels.
    RECT inner = {button.left + 4, button.top + 4, button.right - 4, button.bottom - 4};
    int area = (inner.right - inner.left) * (inner.bottom - inner.top);
    // Counts the pixels that differ from the face colour; the threshold asks for a drawn caption
    // without depending on its exact shape.
    EXPECT_GT(area - shot.CountPixels(inner, face), 20) << "no caption drawn";
    // One point beyond the right edge at about half the button's height, then one below the bottom
    // edge at about half its width.
    EXPECT_EQ(at(Scaled(320) + 1, Scaled(378)), face);
    EXPECT_EQ(at(Scaled(282), Scaled(391) + 1), face);
}

}  // namespace
