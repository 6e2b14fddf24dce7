// Handing the selected channel to its plug-in.
#include <gtest/gtest.h>

#include "settings/tests/DialogFixture.h"
#include "vcl/Application.h"

namespace {

class DispatchTest : public DialogTest {
protected:
    DispatchTest() {
        CreateChannels({{"-1", "'minus'"}, {"0", "'zero'"}, {"1", "'Normal'"}, {"2", "'Ironport'"}, {"3", "'ZQ'"},
                        {"4", "'Cellopoint'"}, {"5", "'KarvWS'"}, {"5", "'KarvWS 2'"}, {"6", "'FocusSendWS'"},
                        {"7", "'seven'"}, {"8", "''"}});
    }
    // Selects row `row` and clicks the button as the window system does.
    void ClickRow(TFrmSPSet& d, int row) {
        d.chkListSP->SetItemIndex(row);
        vcl::RunHandler([&] { d.BtnSPSet->Click(); });
    }
};

TEST_F(DispatchTest, EachKindCallsItsEntryOnce) {
    // row -> the entry it calls (0: none)
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4},
                                                    {6, 5}, {7, 5}, {8, 6}, {9, 0}, {10, 0}};
    for (const auto& rowAndEntry : cases) {
        const int row = rowAndEntry.first, entry = rowAndEntry.second;
        SCOPED_TRACE(row);
        fakeplugins::Reset();
        platform.messageBoxes.clear();
        int selectedAfter = -2, rowsAfter = 0;
        Call(HostWindow(7), [&](TFrmSPSet& d) {
            ClickRow(d, row);
            selectedAfter = d.chkListSP->ItemIndex();
            rowsAfter = d.chkListSP->Count();
        });
        if (entry == 0) {
            EXPECT_TRUE(fakeplugins::calls.empty());
        } else {
            ASSERT_EQ(fakeplugins::calls.size(), 1u);
            EXPECT_EQ(fakeplugins::calls[0].kind, entry);
            EXPECT_EQ(fakeplugins::calls[0].window, HostWindow(7));   // the host window, not the dialog's
            EXPECT_EQ(fakeplugins::calls[0].context, &context);
        }
        EXPECT_TRUE(platform.messageBoxes.empty());
        EXPECT_EQ(selectedAfter, row);
        EXPECT_EQ(rowsAfter, 11);
    }
}

TEST_F(DispatchTest, NoSelectionDoesNothing) {
    Call(HostWindow(1), [&](TFrmSPSet& d) {
        vcl::RunHandler([&] { d.BtnSPSet->Click(); });
        vcl::RunHandler([&] { d.chkListSP->DblClick(); });
    });
    EXPECT_TRUE(fakeplugins::calls.empty());
    EXPECT_TRUE(platform.messageBoxes.empty());
}

TEST_F(DispatchTest, DoubleClickActsLikeTheButtonAndAgainCallsAgain) {
    Call(HostWindow(1), [&](TFrmSPSet& d) {
        d.chkListSP->SetItemIndex(4);
        vcl::RunHandler([&] { d.chkListSP->DblClick(); });
        vcl::RunHandler([&] { d.chkListSP->DblClick(); });
        vcl::RunHandler([&] { d.BtnSPSet->Click(); });
    });
    ASSERT_EQ(fakeplugins::calls.size(), 3u);
    for (const auto& call : fakeplugins::calls) EXPECT_EQ(call.kind, 3);
}

struct FailureCase {
    int row;
    fakeplugins::Behaviour behaviour;
    std::string message;
    std::string expectedUtf8;  // the box text
    std::string caption;       // UTF-8
    unsigned flags;
};

TEST_F(DispatchTest, FailuresAreReportedAndTheDialogStaysOpen) {
    const std::vector<FailureCase> cases = {
        {2, fakeplugins::Behaviour::ThrowFailure, "no route", "设置通道 Normal 失败:no route", "系统提示", 0},
        {10, fakeplugins::Behaviour::ThrowFailure, "x", "", "", 0},  // kind 8: nothing is called
        {8, fakeplugins::Behaviour::ThrowFailure, "100% %s", "设置通道 FocusSendWS 失败:100% %s", "系统提示", 0},
        {3, fakeplugins::Behaviour::ThrowFailure, "", "设置通道 Ironport 失败:", "系统提示", 0},
        // Not the library's failure type: the default failure display.
        {4, fakeplugins::Behaviour::ThrowOther, "bad thing", "bad thing.", "MailHost", 0x10},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.expectedUtf8);
        fakeplugins::Reset();
        platform.messageBoxes.clear();
        int selectedAfter = -2;
        size_t callsAfterSecond = 0;
        Call(HostWindow(2), [&](TFrmSPSet& d) {
            fakeplugins::behaviour = c.behaviour;
            fakeplugins::failureMessage = c.message;
            ClickRow(d, c.row);
            selectedAfter = d.chkListSP->ItemIndex();
            ClickRow(d, c.row);
            callsAfterSecond = fakeplugins::calls.size();
        });
        EXPECT_EQ(selectedAfter, c.row);
        if (c.expectedUtf8.empty()) {
            EXPECT_TRUE(platform.messageBoxes.empty());
            EXPECT_EQ(callsAfterSecond, 0u);
            continue;
        }
        EXPECT_EQ(callsAfterSecond, 2u);  // the second activation called again
        ASSERT_EQ(platform.messageBoxes.size(), 2u);
        EXPECT_EQ(platform.messageBoxes[0].text, Gbk(c.expectedUtf8));
        EXPECT_EQ(platform.messageBoxes[0].caption, Gbk(c.caption));
        EXPECT_EQ(platform.messageBoxes[0].flags, c.flags);
        EXPECT_EQ(platform.messageBoxes[0].owner, HostWindow(2));
    }
}

TEST_F(DispatchTest, EmptyNameLeavesTwoBlanks) {
    Execute("update TVELMORA_INTERFACE set c_interfacename = '' where l_interface = 6");
    fakeplugins::behaviour = fakeplugins::Behaviour::ThrowFailure;
    fakeplugins::failureMessage = "m";
    Call(HostWindow(1), [&](TFrmSPSet& d) { ClickRow(d, 8); });
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, Gbk("设置通道  失败:m"));
}

}  // namespace
