// The modal display: what it does to the thread's other windows, which
// requests end it, and the keyboard and mouse inside it.
#include <gtest/gtest.h>
#include "vcl/win32/Win32Api.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/Exception.h"
#include "vcl/win32/tests/ModalFixture.h"

namespace backendtest {
namespace {

// Shows a real form in its modal loop and drives it with small steps that the script timer runs
// one per tick, 20 ms apart. A step posts input and returns; the loop handles those messages
// before a later tick looks at the outcome, so acting and observing belong in separate steps.
// Observations go into locals captured by reference and are checked once ShowWith has returned.
// The last step asks the form to close; if the loop still runs 250 idle ticks later, about five
// seconds, the script posts WM_QUIT so that a failing test cannot hang.
class Win32BackendModal : public ModalFixture, public testing::Test {};

TEST_F(Win32BackendModal, OtherWindowsOfTheThreadAreDisabledOnlyWhileTheFormIsShown) {
    // The two flags are visible and enabled. The five windows cover the cases apart: ordinary
    // ones, one hidden, one disabled beforehand and one that is destroyed while the form is up.
    UniqueWindow owner = MakeTopLevelWindow("owner", true, true, 0, 0);
    UniqueWindow bystander = MakeTopLevelWindow("bystander", true, true, 130, 0);
    UniqueWindow hidden = MakeTopLevelWindow("hidden", false, true);
    UniqueWindow disabledBefore = MakeTopLevelWindow("disabled before", true, false, 260, 0);
    UniqueWindow doomed = MakeTopLevelWindow("doomed", true, true, 390, 0);
    SetForegroundWindow(owner.get());
    SetActiveWindow(owner.get());
    // The last expectation, that this window is active again, means nothing unless it was active
    // before the form came.
    ASSERT_EQ(GetActiveWindow(), owner.get());
    vcl::Application().SetHandle(owner.get());

    // The defaults are the opposite of what is expected below, so a step that never ran makes the
    // test fail instead of passing unnoticed.
    struct Seen {
        bool ownerEnabled = true, bystanderEnabled = true, hiddenEnabled = false;
        bool formVisible = false, formActive = false, buttonFocused = false;
        LRESULT selection = 0;
        HWND formOwner = nullptr;
        RECT outer{};
    } seen;
    ShowWith({[&] {
                  seen.ownerEnabled = IsWindowEnabled(owner.get());
                  seen.bystanderEnabled = IsWindowEnabled(bystander.get());
                  seen.hiddenEnabled = IsWindowEnabled(hidden.get());
                  seen.formVisible = IsWindowVisible(FormWindow());
                  seen.formActive = GetActiveWindow() == FormWindow();
                  seen.buttonFocused = GetFocus() == ButtonWindow();
                  // A single-selection list box answers LB_ERR, which is -1, when no row is
                  // selected; the default 0 would mean the first row.
                  seen.selection = SendMessageA(ListWindow(), LB_GETCURSEL, 0, 0);
                  seen.formOwner = GetWindow(FormWindow(), GW_OWNER);
                  GetWindowRect(FormWindow(), &seen.outer);
                  // A window that goes while the form is up must not trouble the end.
                  doomed.reset();
              },
              [&] { RequestClose(); }});
    ASSERT_FALSE(loopOutlivedScript) << "WM_CLOSE did not end the modal loop";

    EXPECT_FALSE(seen.ownerEnabled);
    EXPECT_FALSE(seen.bystanderEnabled);
    EXPECT_TRUE(seen.hiddenEnabled) << "hidden windows are left alone";
    EXPECT_TRUE(seen.formVisible);
    EXPECT_TRUE(seen.formActive);
    EXPECT_TRUE(seen.buttonFocused) << "the button is first in the tab order";
    EXPECT_EQ(seen.selection, LB_ERR) << "no row is selected";
    EXPECT_EQ(seen.formOwner, owner.get());
    const int width = seen.outer.right - seen.outer.left, height = seen.outer.bottom - seen.outer.top;
    // The form is centred on the whole primary screen, not on its work area or its owner. With a
    // screen 1920 wide and a form 400 wide, left is (1920 - 400) / 2 = 760.
    EXPECT_EQ(seen.outer.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    EXPECT_EQ(seen.outer.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);

    EXPECT_TRUE(IsWindowEnabled(owner.get()));
    EXPECT_TRUE(IsWindowEnabled(bystander.get()));
    // Only windows that the display itself disabled may be enabled again; enabling the rest
    // blindly would wake this one.
    EXPECT_FALSE(IsWindowEnabled(disabledBefore.get())) << "was disabled before the form came";
    EXPECT_TRUE(IsWindow(FormWindow())) << "closing hides the form; the form destroys it";
    EXPECT_FALSE(IsWindowVisible(FormWindow()));
    EXPECT_EQ(GetActiveWindow(), owner.get()) << "the window active before is active again";
}

TEST_F(Win32BackendModal, QuitMessageEndsTheLoopAndIsPostedAgainForTheOuterLoop) {
    UniqueWindow bystander = MakeTopLevelWindow("bystander", true, true);
    bool ranAfterQuit = false;
    // The second step can run only if the loop survives WM_QUIT. The third is there to end such a
    // loop, so that the test fails quickly.
    ShowWith({[] { PostQuitMessage(7); }, [&] { ranAfterQuit = true; }, [&] { RequestClose(); }});
    EXPECT_FALSE(ranAfterQuit);
    MSG quit{};
    // PM_REMOVE matters beyond the check: a WM_QUIT left in the thread's queue would end the loop
    // of the next test at once.
    ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "WM_QUIT was swallowed";
    // The exit code must survive the reposting. 7 also tells this message from the script's own
    // emergency quit, which carries 0.
    EXPECT_EQ(quit.wParam, 7u);
    EXPECT_FALSE(IsWindowVisible(FormWindow()));
    EXPECT_TRUE(IsWindowEnabled(bystander.get()));
}

TEST_F(Win32BackendModal, ShownTwiceRunsTheLoopAgain) {
    int shown = 0;
    for (int round = 0; round < 2; ++round) {
        // The count is taken inside the loop, so a second display that returned at once, or never
        // became visible, would leave it at 1.
        ShowWith({[&] { shown += IsWindowVisible(FormWindow()) ? 1 : 0; }, [&] { RequestClose(); }});
        EXPECT_FALSE(loopOutlivedScript) << "round " << round;
    }
    EXPECT_EQ(shown, 2);
}

// --- close requests ---

struct CloseCase {
    const char* name;
    // Receives the form's window and the window that has the focus when the step runs. A plain
    // function pointer, so the lambdas in the table cannot capture anything.
    void (*request)(HWND form, HWND focus);
    // True when this request alone must end the loop, before the closing step gets its turn.
    bool endsTheLoop;
};

// Builds the lParam of a key pressed with Alt: repeat count 1 in the low word, the scan code from
// bit 16, and bit 29 for Alt being down. F4 with scan code 0x3E gives 0x203E0001. Without bit 29
// the default handling would not take the key for Alt+F4.
LPARAM AltKeyData(UINT key) { return 1 | (static_cast<LPARAM>(MapVirtualKeyA(key, 0)) << 16) | (1 << 29); }

// Alt+F4 is posted to the focused control, where real keystrokes arrive, so the request has to
// find its way from a child window to the form. Escape ends nothing here, unlike in a standard
// dialog box, where it stands for Cancel.
const CloseCase kCloseCases[] = {
    {"CloseMessage", [](HWND form, HWND) { PostMessageA(form, WM_CLOSE, 0, 0); }, true},
    {"CloseFromTheWindowMenu", [](HWND form, HWND) { PostMessageA(form, WM_SYSCOMMAND, SC_CLOSE, 0); }, true},
    {"AltF4OnTheFocusedControl",
     [](HWND, HWND focus) { PostMessageA(focus, WM_SYSKEYDOWN, VK_F4, AltKeyData(VK_F4)); }, true},
    {"EscapeOnTheFocusedControl", [](HWND, HWND focus) { PostKey(focus, VK_ESCAPE, true); }, false},
    {"EscapeOnTheForm", [](HWND form, HWND) { PostKey(form, VK_ESCAPE, true); }, false},
    {"CancelModeIsNoCloseRequest", [](HWND form, HWND) { PostMessageA(form, WM_CANCELMODE, 0, 0); }, false},
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Without it a failing case is printed as raw bytes.
void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class Win32BackendCloseRequest : public ModalFixture, public testing::TestWithParam<CloseCase> {};

TEST_P(Win32BackendCloseRequest, OnlyACloseRequestEndsTheLoopAndTheWindowStays) {
    const CloseCase& c = GetParam();
    bool ranAfterRequest = false, visibleAfterRequest = false;
    // The focus is looked up inside the step because the form's controls get it only once the form
    // is shown.
    ShowWith({[&] { c.request(FormWindow(), GetFocus()); },
              [&] {
                  ranAfterRequest = true;
                  visibleAfterRequest = IsWindowVisible(FormWindow());
              },
              [&] { RequestClose(); }});
    ASSERT_FALSE(loopOutlivedScript);
    // The second step runs exactly when the request left the loop going. For WM_CLOSE the loop
    // ends before the next tick, so the flag stays false; for Escape it turns true and the third
    // step closes the form.
    EXPECT_EQ(ranAfterRequest, !c.endsTheLoop);
    // Visibility was recorded only if the second step ran, so it is not checked for requests that
    // end the loop.
    if (!c.endsTheLoop) {
        EXPECT_TRUE(visibleAfterRequest);
    }
    EXPECT_TRUE(IsWindow(FormWindow()));
}

// The empty prefix leaves the suite name bare, and the case name becomes the suffix. The names
// must therefore be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(, Win32BackendCloseRequest, testing::ValuesIn(kCloseCases),
                         [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

// --- keyboard ---

enum class Target { Button, List };

struct KeyCase {
    const char* name;
    Target start;
    UINT key;
    bool shift, control;
    // False leaves the key down, which separates what a press does from what its release does.
    bool release;
    Target focusAfter;
    // Clicks expected on the button, counted from the showing of the form.
    int clicks;
};

// With two tab stops, Tab and Shift+Tab land on the same control, one by stepping and the other by
// wrapping round the end. Enter clicks on the press and only without modifiers, while Space clicks
// on the release, which is why Space has a row with the key still held.
const KeyCase kKeyCases[] = {
    {"TabFromButtonGoesToList", Target::Button, VK_TAB, false, false, true, Target::List, 0},
    {"TabFromListWrapsToButton", Target::List, VK_TAB, false, false, true, Target::Button, 0},
    {"ShiftTabFromListGoesToButton", Target::List, VK_TAB, true, false, true, Target::Button, 0},
    {"ShiftTabFromButtonWrapsToList", Target::Button, VK_TAB, true, false, true, Target::List, 0},
    {"EnterOnButtonClicksIt", Target::Button, VK_RETURN, false, false, true, Target::Button, 1},
    {"EnterOnListDoesNothing", Target::List, VK_RETURN, false, false, true, Target::List, 0},
    {"ShiftEnterOnButtonDoesNotClick", Target::Button, VK_RETURN, true, false, true, Target::Button, 0},
    {"CtrlEnterOnButtonDoesNotClick", Target::Button, VK_RETURN, false, true, true, Target::Button, 0},
    {"EscapeOnButtonDoesNothing", Target::Button, VK_ESCAPE, false, false, true, Target::Button, 0},
    {"SpaceOnButtonClicksOnRelease", Target::Button, VK_SPACE, false, false, true, Target::Button, 1},
    {"SpaceHeldOnButtonDoesNotClickYet", Target::Button, VK_SPACE, false, false, false, Target::Button, 0},
    {"SpaceOnListDoesNotClick", Target::List, VK_SPACE, false, false, true, Target::List, 0},
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class Win32BackendKeys : public ModalFixture, public testing::TestWithParam<KeyCase> {
protected:
    HWND WindowOf(Target target) const { return target == Target::Button ? ButtonWindow() : ListWindow(); }
};

TEST_P(Win32BackendKeys, KeyMovesTheFocusOrClicksAsADialogDoes) {
    const KeyCase& c = GetParam();
    MakeForm();
    // The list gets rows so that Enter and Space would have something to act on if the list took
    // them for an activation.
    for (const char* row : {"one", "two"}) form->List->AddObject(row, nullptr);
    // Lives outside the steps because the modifiers have to stay down from the posting of the key
    // until the loop has handled it. Releasing them in the posting step would be too early, as the
    // message is read only after that step returns.
    std::optional<HeldModifiers> held;
    HWND focusAfter = nullptr;
    bool visibleAfter = false;
    // No case expects -1, so an observing step that never ran is noticed.
    int clicksAfterKey = -1;
    ShowWith({[&] { SetFocus(WindowOf(c.start)); },
              [&] {
                  held.emplace(c.shift, c.control);
                  PostKey(WindowOf(c.start), c.key, c.release);
              },
              [&] {
                  held.reset();
                  focusAfter = GetFocus();
                  visibleAfter = IsWindowVisible(FormWindow());
                  clicksAfterKey = form->clicks;
              },
              [&] { RequestClose(); }});
    ASSERT_FALSE(loopOutlivedScript);
    // The handles can still be compared here because closing hides the form and leaves its windows
    // alive.
    EXPECT_EQ(focusAfter, WindowOf(c.focusAfter));
    EXPECT_EQ(clicksAfterKey, c.clicks);
    // Counted again after the close: with Space still held, the form's going away must not turn
    // the press into a click.
    EXPECT_EQ(form->clicks, c.clicks);
    EXPECT_EQ(form->doubleClicks, 0);
    EXPECT_TRUE(visibleAfter) << "no key ends the form";
}

INSTANTIATE_TEST_SUITE_P(, Win32BackendKeys, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(Win32BackendModal, TabOrderFollowsTheLayoutNotTheCreationOrder) {
    // In the other layout the list comes first in the tab order, after the shape.
    MakeForm(kOtherLayout);
    HWND focusAtStart = nullptr, focusAfterTab = nullptr;
    // The focus is read before Tab is posted, since the starting control is half of the proof: the
    // main layout starts on the button, this one on the list.
    ShowWith({[&] { focusAtStart = GetFocus(); },
              [&] { PostKey(GetFocus(), VK_TAB, true); },
              [&] { focusAfterTab = GetFocus(); },
              [&] { RequestClose(); }});
    EXPECT_EQ(focusAtStart, ListWindow());
    EXPECT_EQ(focusAfterTab, ButtonWindow());
}

// --- mouse ---

struct MouseCase {
    const char* name;
    int upX, upY;  // where the button is released, in button coordinates
    int clicks;
};

void PrintTo(const MouseCase& c, std::ostream* out) { *out << c.name; }

class Win32BackendMouse : public ModalFixture, public testing::TestWithParam<MouseCase> {};

TEST_P(Win32BackendMouse, ButtonClicksWhenReleasedOverItAfterPressingOnIt) {
    const MouseCase& c = GetParam();
    bool focusedByPress = false;
    // The button has the focus when the form appears, so it is moved away first; otherwise the
    // press could not be seen to bring it back.
    ShowWith({[&] { SetFocus(ListWindow()); },
              [&] {
                  // Press and release go to the button even when the release point lies outside
                  // it, as they do for a window that has captured the mouse. The button has to
                  // judge by the coordinates.
                  PostMouse(ButtonWindow(), WM_LBUTTONDOWN, 10, 10);
                  PostMouse(ButtonWindow(), WM_LBUTTONUP, c.upX, c.upY);
              },
              [&] { focusedByPress = GetFocus() == ButtonWindow(); },
              [&] { RequestClose(); }});
    ASSERT_FALSE(loopOutlivedScript);
    EXPECT_EQ(form->clicks, c.clicks);
    // Expected in all cases: the press moves the focus whether or not a click follows.
    EXPECT_TRUE(focusedByPress);
}

// The points rely on the layout: the button must contain (10, 10) and (12, 8) and be less than 200
// high and 500 wide. A larger button would turn the outside releases into clicks.
INSTANTIATE_TEST_SUITE_P(, Win32BackendMouse,
                         testing::Values(MouseCase{"ReleasedInside", 12, 8, 1},
                                         MouseCase{"ReleasedLeftOfIt", -5, 8, 0},
                                         MouseCase{"ReleasedBelowIt", 12, 200, 0},
                                         MouseCase{"ReleasedRightOfIt", 500, 8, 0}),
                         [](const testing::TestParamInfo<MouseCase>& info) { return info.param.name; });

TEST_F(Win32BackendModal, ReleaseWithoutPressDoesNotClick) {
    ShowWith({[&] { PostMouse(ButtonWindow(), WM_LBUTTONUP, 10, 10); }, [&] { RequestClose(); }});
    EXPECT_EQ(form->clicks, 0);
}

TEST_F(Win32BackendModal, DoubleClickOnARowRaisesTheListsEventOnce) {
    MakeForm();
    for (const char* row : {"one", "two", "three"}) form->List->AddObject(row, nullptr);
    // Neither a row nor the usual -1 for no selection, so it shows that the handler did not run.
    int indexInHandler = -2;
    form->onDoubleClick = [&] { indexInHandler = form->List->ItemIndex(); };
    // The middle of row 1: with an item height of 16 this is 16 + 8 = 24, inside 16 to 31.
    const int y = form->List->ItemHeight + form->List->ItemHeight / 2;  // the second row
    ShowWith({[&] {
                  // The sequence Windows produces for a double click: the second press arrives as
                  // WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN. The event must come once for the
                  // four messages.
                  PostMouse(ListWindow(), WM_LBUTTONDOWN, 5, y);
                  PostMouse(ListWindow(), WM_LBUTTONUP, 5, y);
                  PostMouse(ListWindow(), WM_LBUTTONDBLCLK, 5, y);
                  PostMouse(ListWindow(), WM_LBUTTONUP, 5, y);
              },
              [&] { RequestClose(); }});
    EXPECT_EQ(form->doubleClicks, 1);
    // The row must already be selected when the handler runs, since handlers ask the list which
    // row was meant.
    EXPECT_EQ(indexInHandler, 1);
    EXPECT_EQ(form->clicks, 0);
}

// --- failures in handlers ---

struct FailureCase {
    const char* name;
    void (*fail)();
    // The display closes the message with a full stop: "Boom" is shown as "Boom.".
    const char* shownText;
};

// The three kinds take different catch paths; a thrown int carries no message, so a fixed text
// stands in for it.
const FailureCase kFailureCases[] = {
    {"FormLayerFailure", [] { throw vcl::Exception("Boom"); }, "Boom."},
    {"StandardFailure", [] { throw std::runtime_error("Went wrong"); }, "Went wrong."},
    {"OtherKindOfFailure", [] { throw 42; }, "Unknown failure."},
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class Win32BackendHandlerFailure : public ModalFixture, public testing::TestWithParam<FailureCase> {
protected:
    // Reads and closes the failure display when it is up.
    bool CloseMessageBox() {
        HWND box = FindMessageBox();
        // False makes the script run this step again on the next tick, up to 100 times or about
        // two seconds, before it moves on regardless.
        if (!box) return false;
        boxCaption = WindowText(box);
        formEnabledUnderBox = IsWindowEnabled(FormWindow()) != FALSE;
        char text[256] = {};
        // The message text sits in the box's control with the id 0xFFFF.
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        boxText = text;
        // Posted, not sent, so that the box handles it in its own loop after this step has
        // returned.
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return true;
    }
    std::string boxCaption, boxText;
    // Starts as the unwanted value, so a box that never appeared fails the check.
    bool formEnabledUnderBox = true;
};

TEST_P(Win32BackendHandlerFailure, ClickFailureIsShownAndTheFormStaysUp) {
    MakeForm();
    form->onClick = GetParam().fail;
    bool visibleAfter = false, enabledAfter = false;
    HWND focusAfter = nullptr;
    // The key must be posted. A handler called directly from the step would bring up the box
    // inside it, and the script starts no step while another is running, so nothing would close
    // the box. As it is, the box's own message loop dispatches the script's timer.
    ShowWith({[&] { PostKey(ButtonWindow(), VK_RETURN, true); },
              [&] { return CloseMessageBox(); },
              [&] { return FindMessageBox() == nullptr; },
              [&] {
                  visibleAfter = IsWindowVisible(FormWindow());
                  enabledAfter = IsWindowEnabled(FormWindow());
                  focusAfter = GetFocus();
              },
              [&] { RequestClose(); }});
    ASSERT_FALSE(loopOutlivedScript);
    // The click counts once even though its handler threw, and closing the box does not repeat it.
    EXPECT_EQ(form->clicks, 1);
    EXPECT_EQ(boxText, GetParam().shownText);
    EXPECT_EQ(boxCaption, vcl::Application().Title());
    EXPECT_FALSE(formEnabledUnderBox) << "the display is modal: the form takes no input under it";
    EXPECT_TRUE(enabledAfter);
    EXPECT_TRUE(visibleAfter);
    EXPECT_EQ(focusAfter, ButtonWindow()) << "the focus comes back to the button";
}

TEST_P(Win32BackendHandlerFailure, DoubleClickFailureIsShownAndTheFormStaysUp) {
    MakeForm();
    form->List->AddObject("row", nullptr);
    form->onDoubleClick = GetParam().fail;
    bool visibleAfter = false;
    HWND focusAfter = nullptr;
    ShowWith({[&] {
                  // Near the top of the list, so the double click lands on its only row.
                  PostMouse(ListWindow(), WM_LBUTTONDOWN, 5, 3);
                  PostMouse(ListWindow(), WM_LBUTTONUP, 5, 3);
                  PostMouse(ListWindow(), WM_LBUTTONDBLCLK, 5, 3);
                  PostMouse(ListWindow(), WM_LBUTTONUP, 5, 3);
              },
              [&] { return CloseMessageBox(); },
              [&] { return FindMessageBox() == nullptr; },
              [&] {
                  visibleAfter = IsWindowVisible(FormWindow());
                  focusAfter = GetFocus();
              },
              [&] { RequestClose(); }});
    ASSERT_FALSE(loopOutlivedScript);
    EXPECT_EQ(form->doubleClicks, 1);
    EXPECT_EQ(boxText, GetParam().shownText);
    EXPECT_TRUE(visibleAfter);
    EXPECT_EQ(focusAfter, ListWindow()) << "the focus comes back to the list";
}

INSTANTIATE_TEST_SUITE_P(, Win32BackendHandlerFailure, testing::ValuesIn(kFailureCases),
                         [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

class Win32BackendProcedureFailure : public ModalFixture, public testing::Test {};

// A failure in the window system's own message handling (here: the button's
// paint, through its look) stops at the window procedure.
TEST_F(Win32BackendProcedureFailure, PaintFailureIsShownAndTheFormStaysUp) {
    MakeForm();
    std::string text;
    bool visibleAfter = false;
    ShowWith({[&] {
                  // Nothing fails in this step itself: Invalidate only marks the button, and the
                  // paint that throws comes later from the message loop.
                  form->Button->lookFails = true;
                  form->Button->Invalidate();
              },
              [&] {
                  HWND box = FindMessageBox();
                  if (!box) return false;
                  char shown[256] = {};
                  GetDlgItemTextA(box, 0xFFFF, shown, sizeof shown);
                  text = shown;
                  // Has to be switched off before the box closes, because the button is painted
                  // again afterwards and would fail anew, bringing up another box.
                  form->Button->lookFails = false;
                  PostMessageA(box, WM_COMMAND, IDOK, 0);
                  return true;
              },
              [&] { return FindMessageBox() == nullptr; },
              [&] { visibleAfter = IsWindowVisible(FormWindow()); },
              [&] { RequestClose(); }});
    ASSERT_FALSE(loopOutlivedScript);
    EXPECT_EQ(text, "No look.");
    EXPECT_TRUE(visibleAfter);
}

}  // namespace
}  // namespace backendtest
