// Picking a channel with real mouse clicks and keys, and what reaches the
// plug-ins.
#include "tests/fixtures/plugins/TestPluginClient.h"
#include "tests/wine/e2e/HostFixture.h"
#include "tests/wine/harness/WineHarness.h"

using namespace wineharness;

namespace {

// The double-click goes to the list's handler; the other three all end in a click of the button,
// by mouse or by key.
enum class Input { ButtonClick, RowDoubleClick, EnterOnButton, SpaceOnButton };

class DispatchE2eTest : public HostFixture {
protected:
    DispatchE2eTest() {
        // Rows in list order: kinds -1, 0, 1, 2, 3, 4, 5, 5, 6, 7.
        CreateChannels({{"7", "'seven'"}, {"6", "'FocusSendWS'"}, {"5", "'KarvWS A'"}, {"5", "'KarvWS B'"},
                        {"4", "'Cellopoint'"}, {"3", "'ZQ'"}, {"2", "'%s Ironport'"}, {"1", "'普通通道'"},
                        {"0", "'zero'"}, {"-1", "'minus'"}});
        ResetTestPlugins();
    }
    // Call counts and behaviours belong to the plug-ins and not to the fixture, so they are
    // cleared on both sides of a test to keep one from affecting the next.
    ~DispatchE2eTest() override { ResetTestPlugins(); }

    // Selects a row with the mouse and activates it as `input` says.
    void Activate(const ShownDialog& shown, int row, Input input) {
        const POINT rowCentre = CentreOf(ListBoxRowRectOnScreen(shown.list, row));
        if (input == Input::RowDoubleClick) {
            // The first of the two clicks selects the row, so no separate selection is needed.
            EXPECT_TRUE(DoubleClickAt(rowCentre).ok());
        } else {
            EXPECT_TRUE(ClickAt(rowCentre).ok());
            // The row must be selected before the button is used, or the activation would act on
            // the previous selection. A timeout is not reported here; the counts checked by the
            // tests reveal it.
            PumpUntil([&] { return ListBoxSelection(shown.list) == row; }, 2000);
            if (input == Input::ButtonClick) {
                EXPECT_TRUE(ClickAt(CentreOf(WindowRectOnScreen(shown.button))).ok());
            } else {
                // The click on the row left the focus in the list, and one Tab takes it to the
                // button.
                EXPECT_TRUE(PressKeys("Tab").ok());
                PumpUntil([&] { return FocusOfWindowThread(shown.window) == shown.button; }, 2000);
                EXPECT_TRUE(PressKeys(input == Input::EnterOnButton ? "Return" : "space").ok());
            }
        }
        // A fixed wait, because some kinds call no plug-in and so give no event to wait for.
        PumpFor(300);
    }

    // Element 0 stands for kind 1 and element 5 for kind 6: {1, 0, 0, 0, 0, 0} means a single call
    // to the plug-in of kind 1.
    static std::vector<int> CallCounts() {
        std::vector<int> counts;
        for (int kind = 1; kind <= 6; ++kind) counts.push_back(TestPlugin(kind).Calls().count);
        return counts;
    }
};

// The ten rows are activated one after another in the same dialog, so the test also shows that no
// activation closes it or blocks the next. Kinds below 1 and above 6 must leave the counts as they
// were.
TEST_F(DispatchE2eTest, EachKindCallsItsOwnEntryWithTheHostWindowAndContext) {
    struct Case {
        int row;
        Input input;
        std::vector<int> counts;  // calls per entry after this activation, cumulative
    };
    const std::vector<Case> cases = {
        {0, Input::ButtonClick, {0, 0, 0, 0, 0, 0}},      // kind -1
        {1, Input::RowDoubleClick, {0, 0, 0, 0, 0, 0}},   // kind 0
        {2, Input::ButtonClick, {1, 0, 0, 0, 0, 0}},      // kind 1
        {3, Input::RowDoubleClick, {1, 1, 0, 0, 0, 0}},   // kind 2
        {4, Input::EnterOnButton, {1, 1, 1, 0, 0, 0}},    // kind 3
        {5, Input::SpaceOnButton, {1, 1, 1, 1, 0, 0}},    // kind 4
        {6, Input::ButtonClick, {1, 1, 1, 1, 1, 0}},      // kind 5
        {7, Input::RowDoubleClick, {1, 1, 1, 1, 2, 0}},   // kind 5 again, the other row
        {8, Input::EnterOnButton, {1, 1, 1, 1, 2, 1}},    // kind 6
        {9, Input::SpaceOnButton, {1, 1, 1, 1, 2, 1}},    // kind 7
    };
    std::vector<std::vector<int>> seen;
    bool stillOpen = false;
    int selectionAfter = -1;
    unsigned char result = CallSPSet([&] {
        ShownDialog shown = WaitForDialog();
        ASSERT_NE(shown.list, nullptr);
        for (const Case& c : cases) {
            Activate(shown, c.row, c.input);
            // The counts are recorded after each step, so a wrong call is tied to the row that
            // caused it and not just seen in the final sum.
            seen.push_back(CallCounts());
        }
        stillOpen = StillOpenAfterAWhile(shown, 100);
        selectionAfter = ListBoxSelection(shown.list);
        CloseWithAltF4(shown);
    });
    EXPECT_EQ(result, 1);
    // A callback that ended early leaves fewer entries; stopping here keeps the loop below from
    // reading past the end.
    ASSERT_EQ(seen.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(seen[i], cases[i].counts) << "after row " << cases[i].row;
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(selectionAfter, 9);
    // By now each of the six plug-ins has been called at least once, so each record holds real
    // arguments.
    for (int kind = 1; kind <= 6; ++kind) {
        test_plugin::CallRecord record = TestPlugin(kind).Calls();
        EXPECT_EQ(record.window, hostWindow) << "kind " << kind;
        EXPECT_EQ(record.context, &context) << "kind " << kind;
    }
}

// Tries the three ways to activate without a row: the button by mouse, the button by keys, and a
// double-click on the empty part of the list.
TEST_F(DispatchE2eTest, NoSelectionMeansNothingHappens) {
    bool open = false;
    unsigned char result = CallSPSet([&] {
        ShownDialog shown = WaitForDialog();
        ASSERT_NE(shown.list, nullptr);
        EXPECT_TRUE(ClickAt(CentreOf(WindowRectOnScreen(shown.button))).ok());
        EXPECT_TRUE(FocusForInput(shown.window));
        EXPECT_TRUE(PressKeys("Return space").ok());
        // A double-click below the rows of a list without a selection.
        RECT list = WindowRectOnScreen(shown.list);
        EXPECT_TRUE(DoubleClickAt({(list.left + list.right) / 2, list.bottom - 10}).ok());
        open = StillOpenAfterAWhile(shown);
        CloseWithAltF4(shown);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(open);
    // Six zeroes, one for each kind from 1 to 6.
    EXPECT_EQ(CallCounts(), std::vector<int>(6, 0));
}

// The row is what gets clicked and the kind is the plug-in told to fail, so the two must match the
// list. The prefix is UTF-8 and converted before comparing; the suffix is compared as it stands.
// With exact set, the prefix is the whole text and the suffix is not looked at.
struct FailureCase {
    const char* name;
    int row, kind;
    test_plugin::Behaviour behaviour;
    std::string message;
    std::string textPrefixUtf8, textSuffix;  // the box text is prefix + ... + suffix
    bool exact;
};

// 10,000 bytes of failure text in code page 936: far past the 4 KB that a
// fixed buffer would hold, well below the 32 KB Wine's boxes still show.
std::string LongFailureTextUtf8() {
    std::string text;
    for (int i = 0; i < 434; ++i) text += "通道未就绪 %s 100% ok; ";  // 23 bytes in code page 936
    // 434 pieces of 23 bytes make 9,982; the 18 letters bring it to 10,000. The percent signs in
    // each piece would garble the text if it were ever taken for a format.
    return text + std::string(18, 'x');
}

TEST_F(DispatchE2eTest, FailuresShowTheirBoxAndTheDialogStaysUsable) {
    // Row 3: a second kind-1 row, without a name.
    Execute("insert into TVELMORA_INTERFACE (l_interface, c_interfacename) values (1, '')");
    const std::string longText = LongFailureTextUtf8();
    ASSERT_EQ(Gbk(longText).size(), 10000u);
    // The added row moves the later kinds down by one: kind 2 is now row 4, kind 3 row 5 and kind
    // 4 row 6. The empty name leaves two spaces in a row in its box text.
    const std::vector<FailureCase> cases = {
        {"failure type", 2, 1, test_plugin::kThrowFailure, Gbk("没有路由"), "设置通道 普通通道 失败:" + std::string("没有路由"),
         "", true},
        {"format signs", 4, 2, test_plugin::kThrowFailure, "100% %s %d", "设置通道 %s Ironport 失败:100% %s %d", "", true},
        {"empty name", 3, 1, test_plugin::kThrowFailure, "x", "设置通道  失败:x", "", true},
        {"access violation", 5, 3, test_plugin::kWriteNull, "", "设置通道 ZQ 失败:Access violation at address ",
         ". Write of address 00000000", false},
        {"10,000 bytes of text", 6, 4, test_plugin::kThrowFailure, Gbk(longText), "设置通道 Cellopoint 失败:" + longText,
         "", true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before Behave so that the count starts at zero for this case and the expected 2
        // covers its two rounds alone.
        ResetTestPlugins();
        TestPlugin(c.kind).Behave(c.behaviour, c.message);
        std::vector<MessageBoxContent> boxes;
        int selection = -1;
        bool open = false, hostEnabledAfterBox = false;
        unsigned char result = CallSPSet([&] {
            ShownDialog shown = WaitForDialog();
            ASSERT_NE(shown.list, nullptr);
            // The second round shows that a failure does not put the channel out of use: the same
            // row fails again with the same box.
            for (int round = 0; round < 2; ++round) {
                Activate(shown, c.row, Input::ButtonClick);
                HWND box = WaitForMessageBox(GetCurrentProcessId(), 10000);
                ASSERT_NE(box, nullptr);
                boxes.push_back(ReadMessageBox(box));
                FocusForInput(box);
                EXPECT_TRUE(PressKeys("Return").ok());
                EXPECT_TRUE(WaitForWindowGone(box, 5000));
                // Back at the dialog: the host stays disabled under it.
                PumpFor(100);
                // Gathered over both rounds, so the host being enabled after either box is enough
                // to fail.
                hostEnabledAfterBox = hostEnabledAfterBox || IsEnabled(hostWindow);
                // The keyboard goes back to the dialog before the next round or the closing
                // Alt+F4.
                EXPECT_TRUE(FocusForInput(shown.window));
            }
            selection = ListBoxSelection(shown.list);
            open = StillOpenAfterAWhile(shown, 200);
            CloseWithAltF4(shown);
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(TestPlugin(c.kind).Calls().count, 2);  // the second activation called again
        EXPECT_EQ(selection, c.row);
        EXPECT_TRUE(open);
        EXPECT_FALSE(hostEnabledAfterBox);
        ASSERT_EQ(boxes.size(), 2u);
        const std::string prefix = Gbk(c.textPrefixUtf8);
        for (const auto& box : boxes) {
            EXPECT_EQ(box.caption, Gbk("系统提示"));
            EXPECT_FALSE(box.hasIcon);
            EXPECT_EQ(box.owner, hostWindow);
            // Of the exact cases, just the 10,000-byte one has a prefix this long.
            if (c.exact && prefix.size() > 200) {
                // Sizes and a yes/no rather than screens of text.
                EXPECT_EQ(box.text.size(), prefix.size());
                EXPECT_TRUE(box.text == prefix);
            } else if (c.exact) {
                EXPECT_EQ(box.text, prefix);
            } else {
                // The address of the faulting instruction stands between prefix and suffix and
                // depends on where the plug-in was loaded, so only the two ends are compared.
                EXPECT_EQ(box.text.substr(0, prefix.size()), prefix) << box.text;
                // For a text shorter than the suffix the subtraction below would wrap round and
                // substr would throw.
                ASSERT_GE(box.text.size(), c.textSuffix.size());
                EXPECT_EQ(box.text.substr(box.text.size() - c.textSuffix.size()), c.textSuffix) << box.text;
            }
        }
    }
}

// The message boxes of this process that the operator sees.
std::vector<HWND> OpenBoxes() {
    return FindTopLevelWindows({kDialogClass, std::nullopt, GetCurrentProcessId(), 0, true});
}

// A failure box is modal to the host's thread: while it is up, a real click
// on the dialog's button reaches nothing; after OK the dialog takes clicks
// and the keyboard again.
TEST_F(DispatchE2eTest, WhileAFailureBoxIsUpTheDialogTakesNoClicks) {
    TestPlugin(1).Behave(test_plugin::kThrowFailure, "busy");
    // The start values are ones the checks reject, such as -1 for a count, so a step that was not
    // reached shows up as a failure.
    struct Seen {
        bool dialogEnabledUnderBox = true, clickedOutsideTheBox = false;
        int callsAfterClickUnderBox = -1, callsAfterClickAfterOk = -1;
        size_t boxesAfterClickUnderBox = 0;
        bool dialogEnabledAfterOk = false, dialogActiveAfterOk = false, dialogFocusedAfterOk = false;
        std::string boxText;
    } seen;
    unsigned char result = CallSPSet([&] {
        ShownDialog shown = WaitForDialog();
        ASSERT_NE(shown.list, nullptr);
        Activate(shown, 2, Input::ButtonClick);  // kind 1
        HWND box = WaitForMessageBox(GetCurrentProcessId(), 10000);
        ASSERT_NE(box, nullptr);
        seen.boxText = ReadMessageBox(box).text;
        seen.dialogEnabledUnderBox = IsEnabled(shown.window);

        const POINT button = CentreOf(WindowRectOnScreen(shown.button));
        RECT boxRect = WindowRectOnScreen(box);
        // Recorded because a click that lands on the box itself would say nothing about the dialog
        // beneath it.
        seen.clickedOutsideTheBox = !PtInRect(&boxRect, button);
        EXPECT_TRUE(ClickAt(button).ok());
        // The expected outcome is that nothing happens, so there is no condition to wait for; the
        // pause gives a wrongly accepted click time to show its effect.
        PumpFor(600);
        seen.callsAfterClickUnderBox = TestPlugin(1).Calls().count;
        seen.boxesAfterClickUnderBox = OpenBoxes().size();
        // If the click did get through, its extra boxes are closed here so that the rest of the
        // run can still reach the dialog. The number was saved beforehand.
        for (HWND extra : OpenBoxes())
            if (extra != box) DismissMessageBox(extra);

        FocusForInput(box);
        EXPECT_TRUE(PressKeys("Return").ok());
        EXPECT_TRUE(WaitForWindowGone(box, 5000));
        // Activation can return to the dialog a little after the box's window is gone, so it is
        // waited for before the state is read.
        PumpUntil([&] { return ActiveWindowOfThread(WindowThreadId(shown.window)) == shown.window; }, 2000);
        seen.dialogEnabledAfterOk = IsEnabled(shown.window);
        seen.dialogActiveAfterOk = ActiveWindowOfThread(WindowThreadId(shown.window)) == shown.window;
        seen.dialogFocusedAfterOk = FocusOfWindowThread(shown.window) == shown.button;

        // The button's position from before is still good, since nothing has moved the dialog.
        EXPECT_TRUE(ClickAt(button).ok());
        HWND second = WaitForMessageBox(GetCurrentProcessId(), 10000);
        seen.callsAfterClickAfterOk = TestPlugin(1).Calls().count;
        // Not an ASSERT: without a second box the callback must go on and close the dialog, or the
        // call would not return. The count read above then reports the failure.
        if (second) {
            FocusForInput(second);
            EXPECT_TRUE(PressKeys("Return").ok());
            EXPECT_TRUE(WaitForWindowGone(second, 5000));
        }
        CloseWithAltF4(shown);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(seen.boxText, Gbk("设置通道 普通通道 失败:busy"));
    EXPECT_TRUE(seen.clickedOutsideTheBox) << "the box covers the button: the click would test nothing";
    EXPECT_FALSE(seen.dialogEnabledUnderBox);
    EXPECT_EQ(seen.callsAfterClickUnderBox, 1) << "the click under the box ran the plug-in again";
    EXPECT_EQ(seen.boxesAfterClickUnderBox, 1u);
    EXPECT_TRUE(seen.dialogEnabledAfterOk);
    EXPECT_TRUE(seen.dialogActiveAfterOk);
    EXPECT_TRUE(seen.dialogFocusedAfterOk) << "the button keeps the keyboard";
    EXPECT_EQ(seen.callsAfterClickAfterOk, 2);
    // Read again after the call, to show that dismissing the box and closing the dialog ran the
    // plug-in no further time.
    EXPECT_EQ(TestPlugin(1).Calls().count, 2);
}

}  // namespace
