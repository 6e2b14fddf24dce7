// Handing the selected channel to its plug-in.
#include <gtest/gtest.h>

#include "settings/Messages.h"
#include "settings/tests/DialogFixture.h"
#include "vcl/Application.h"

namespace {

// Starts each test with eleven channels, so that kinds inside and outside 1 to 6 can be picked by
// row number.
class DispatchTest : public DialogTest {
protected:
    DispatchTest() {
        // The list is ordered by kind, so a row number is not a kind: kind -1 is row 0 and kind 1
        // is row 2, and as kind 5 stands twice, on rows 6 and 7, kind 6 is on row 8. The case
        // tables below count on these positions; another row here shifts those after it.
        CreateChannels({{"-1", "'minus'"}, {"0", "'zero'"}, {"1", "'Normal'"}, {"2", "'Ironport'"}, {"3", "'ZQ'"},
                        {"4", "'Cellopoint'"}, {"5", "'KarvWS'"}, {"5", "'KarvWS 2'"}, {"6", "'FocusSendWS'"},
                        {"7", "'seven'"}, {"8", "''"}});
    }
    // Selects row `row` and clicks the button as the window system does.
    void ClickRow(TFrmSPSet& d, int row) {
        d.chkListSP->SetItemIndex(row);
        // RunHandler matters for failures the click handler lets through: a std::runtime_error
        // ends in the default failure display instead of leaving the callback.
        vcl::RunHandler([&] { d.BtnSPSet->Click(); });
    }
};

// One row per list row: the entry its kind calls.
struct KindCase {
    const char* name;
    int row;
    int entry;  // 1..6, 0: none
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

const KindCase kKindCases[] = {
    {"KindMinus1CallsNothing", 0, 0}, {"Kind0CallsNothing", 1, 0},   {"Kind1CallsSPNormal", 2, 1},
    {"Kind2CallsSPIronport", 3, 2},   {"Kind3CallsSPZQ", 4, 3},      {"Kind4CallsSPCellopoint", 5, 4},
    {"Kind5CallsSPKarvWS", 6, 5},     {"Kind5AgainCallsSPKarvWS", 7, 5}, {"Kind6CallsSPFocusSendWS", 8, 6},
    {"Kind7CallsNothing", 9, 0},      {"Kind8CallsNothing", 10, 0},
};

class DispatchKind : public DispatchTest, public ::testing::WithParamInterface<KindCase> {};

// The handler tests all six kinds in a loop without leaving it at a match, so a single recorded
// call also shows that no second entry ran. Rows with kind -1, 0, 7 or 8 match no test and must
// leave no call and no box.
TEST_P(DispatchKind, EachKindCallsItsEntryOnce) {
    const KindCase& c = GetParam();
    int selectedAfter = -2, rowsAfter = 0;
    Call(HostWindow(7), [&](TFrmSPSet& d) {
        ClickRow(d, c.row);
        selectedAfter = d.chkListSP->ItemIndex();
        rowsAfter = d.chkListSP->Count();
    });
    if (c.entry == 0) {
        EXPECT_TRUE(fakeplugins::calls.empty());
    } else {
        ASSERT_EQ(fakeplugins::calls.size(), 1u);
        EXPECT_EQ(fakeplugins::calls[0].kind, c.entry);
        EXPECT_EQ(fakeplugins::calls[0].window, HostWindow(7));   // the host window, not the dialog's
        EXPECT_EQ(fakeplugins::calls[0].context, &context);
    }
    EXPECT_TRUE(platform.messageBoxes.empty());
    EXPECT_EQ(selectedAfter, c.row);
    EXPECT_EQ(rowsAfter, 11);
}

INSTANTIATE_TEST_SUITE_P(, DispatchKind, ::testing::ValuesIn(kKindCases),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; });

// Without a selection the index is -1 and the handler returns before it looks for an item, on both
// the button and the double click. The flag keeps the test from passing when the dialog never
// opened.
TEST_F(DispatchTest, NoSelectionDoesNothing) {
    bool shown = false;
    Call(HostWindow(1), [&](TFrmSPSet& d) {
        shown = true;
        vcl::RunHandler([&] { d.BtnSPSet->Click(); });
        vcl::RunHandler([&] { d.chkListSP->DblClick(); });
    });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(fakeplugins::calls.empty());
    EXPECT_TRUE(platform.messageBoxes.empty());
}

TEST_F(DispatchTest, DoubleClickActsLikeTheButtonAndAgainCallsAgain) {
    Call(HostWindow(1), [&](TFrmSPSet& d) {
        // Row 4 holds kind 3; two double clicks and one button click give three calls of it.
        d.chkListSP->SetItemIndex(4);
        vcl::RunHandler([&] { d.chkListSP->DblClick(); });
        vcl::RunHandler([&] { d.chkListSP->DblClick(); });
        vcl::RunHandler([&] { d.BtnSPSet->Click(); });
    });
    ASSERT_EQ(fakeplugins::calls.size(), 3u);
    for (const auto& call : fakeplugins::calls) EXPECT_EQ(call.kind, 3);
}

// One row per way a plug-in can fail: the box the operator reads, each time
// the channel is activated. That the call survives it and the next call
// works is FaultTableTest's question.
struct FailureCase {
    const char* name;
    int row;
    fakeplugins::Behaviour behaviour;
    std::string message;
    std::string expectedUtf8;  // the box text, empty: no box
    std::string caption;       // UTF-8
    unsigned flags;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// The rows point into the fixture's channel list: row 2 is Normal, row 8 is FocusSendWS, and row
// 10 has kind 8, so its ThrowFailure is never reached. A vcl::Exception is caught in the click
// handler and gets the channel's name; a std::runtime_error passes that catch, which is why its
// box has another caption, other flags and no name.
const FailureCase kFailureCases[] = {
    {"FailureTypeNamesTheChannel", 2, fakeplugins::Behaviour::ThrowFailure, "no route",
     "设置通道 Normal 失败:no route", "系统提示", messages::kPlainBox},
    {"KindWithoutAPlugInCallsNothing", 10, fakeplugins::Behaviour::ThrowFailure, "x", "", "", 0},
    {"PercentSignsUnchanged", 8, fakeplugins::Behaviour::ThrowFailure, "100% %s",
     "设置通道 FocusSendWS 失败:100% %s", "系统提示", messages::kPlainBox},
    {"EmptyMessage", 3, fakeplugins::Behaviour::ThrowFailure, "", "设置通道 Ironport 失败:", "系统提示",
     messages::kPlainBox},
    // Not the library's failure type: the default failure display.
    {"OtherKindGoesToTheDefaultDisplay", 4, fakeplugins::Behaviour::ThrowOther, "bad thing", "bad thing.",
     "MailHost", vcl::kMbOk | vcl::kMbIconStop},
};

class DispatchFailure : public DispatchTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DispatchFailure, FailuresAreReportedAndTheDialogStaysOpen) {
    const FailureCase& c = GetParam();
    int selectedAfter = -2;
    size_t callsAfterSecond = 0;
    Call(HostWindow(2), [&](TFrmSPSet& d) {
        // Set only now, with the dialog open; the fixture's constructor resets both for the next
        // test.
        fakeplugins::behaviour = c.behaviour;
        fakeplugins::failureMessage = c.message;
        ClickRow(d, c.row);
        selectedAfter = d.chkListSP->ItemIndex();
        ClickRow(d, c.row);
        callsAfterSecond = fakeplugins::calls.size();
    });
    EXPECT_EQ(selectedAfter, c.row);
    // An empty text marks the channel whose kind has no entry: neither click may call or show
    // anything.
    if (c.expectedUtf8.empty()) {
        EXPECT_TRUE(platform.messageBoxes.empty());
        EXPECT_EQ(callsAfterSecond, 0u);
        return;
    }
    EXPECT_EQ(callsAfterSecond, 2u);  // the second activation called again
    ASSERT_EQ(platform.messageBoxes.size(), 2u);
    EXPECT_EQ(platform.messageBoxes[0].text, Gbk(c.expectedUtf8));
    EXPECT_EQ(platform.messageBoxes[0].caption, Gbk(c.caption));
    EXPECT_EQ(platform.messageBoxes[0].flags, c.flags);
    EXPECT_EQ(platform.messageBoxes[0].owner, HostWindow(2));
}

INSTANTIATE_TEST_SUITE_P(, DispatchFailure, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Row 8 is kind 6. The message template has a blank on each side of the name, and with an empty
// name both remain.
TEST_F(DispatchTest, EmptyNameLeavesTwoBlanks) {
    Execute("update TVELMORA_INTERFACE set c_interfacename = '' where l_interface = 6");
    fakeplugins::behaviour = fakeplugins::Behaviour::ThrowFailure;
    fakeplugins::failureMessage = "m";
    Call(HostWindow(1), [&](TFrmSPSet& d) { ClickRow(d, 8); });
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, Gbk("设置通道  失败:m"));
}

// The statement goes in as UTF-8, while the box holds GBK bytes, so the expected text is converted
// before the comparison.
TEST_F(DispatchTest, ChineseNameIsInsertedInTheHostsCodePage) {
    Execute("update TVELMORA_INTERFACE set c_interfacename = '普通通道' where l_interface = 1");
    fakeplugins::behaviour = fakeplugins::Behaviour::ThrowFailure;
    fakeplugins::failureMessage = "no route";
    Call(HostWindow(1), [&](TFrmSPSet& d) { ClickRow(d, 2); });
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, Gbk("设置通道 普通通道 失败:no route"));
    EXPECT_EQ(platform.messageBoxes[0].caption, Gbk("系统提示"));
    EXPECT_EQ(platform.messageBoxes[0].flags, messages::kPlainBox);
    EXPECT_EQ(platform.messageBoxes[0].owner, HostWindow(1));
}

}  // namespace
