// The entry call: which guard takes which failure, what the operator reads,
// and what is left behind.
#include <gtest/gtest.h>

#include "settings/tests/DialogFixture.h"
#include "vcl/Application.h"

namespace {

class SPSetTest : public DialogTest {
protected:
    SPSetTest() { CreateChannels({{"1", "'Normal'"}}); }
};

TEST_F(SPSetTest, ClosingAtOnceShowsNothingAndLeavesNothing) {
    TFrmSPSet* seen = nullptr;
    EXPECT_TRUE(Call(HostWindow(1), [&](TFrmSPSet& dialog) { seen = &dialog; }));
    EXPECT_EQ(seen != nullptr, true);
    EXPECT_TRUE(platform.messageBoxes.empty());
    EXPECT_EQ(FrmSPSet, nullptr);
    EXPECT_EQ(platform.liveForms, 0);
    EXPECT_EQ(connection->Record().DataSetCount, 0);
    // The window system saw the modal display in this order.
    std::vector<std::string> expected = {"create", "disable", "center", "show", "close", "hide", "enable", "destroy"};
    EXPECT_EQ(platform.events, expected);
}

TEST_F(SPSetTest, FrmSPSetNamesTheShownDialog) {
    TFrmSPSet* during = nullptr;
    TFrmSPSet* shown = nullptr;
    Call(HostWindow(1), [&](TFrmSPSet& dialog) {
        during = FrmSPSet;
        shown = &dialog;
    });
    EXPECT_EQ(during, shown);
    EXPECT_EQ(FrmSPSet, nullptr);
}

// One row per way a call can fail: the guard that takes it and the text.
struct FailureCase {
    const char* name;
    std::function<void(SPSetTest&)> arrange;
    bool nullContext;
    bool nullDataModule;
    std::string expectedUtf8;  // the whole box text, UTF-8 here, GBK on screen
};

TEST_F(SPSetTest, FailureTable) {
    const std::vector<FailureCase> cases = {
        {"null context", nullptr, true, false, "SP接口设置失败:No host context was given"},
        {"no data module", nullptr, false, true, "SP接口设置失败:The host context names no data module"},
        {"layout missing", [](SPSetTest& t) { t.platform.resources.clear(); }, false, false,
         "SP接口设置失败:Resource TFRMSPSET not found"},
        {"window cannot be created", [](SPSetTest& t) { t.platform.failCreateWindow = "Error creating window"; },
         false, false, "SP接口设置失败:Error creating window"},
        {"destroying fails", [](SPSetTest& t) { t.platform.failDestroyWindow = "Error destroying"; }, false, false,
         "SP接口设置失败:Error destroying"},
        {"empty message", [](SPSetTest& t) { t.platform.failCreateWindow = ""; }, false, false,
         "SP接口设置失败:"},
        {"percent signs unchanged", [](SPSetTest& t) { t.platform.failCreateWindow = "100% %s %d %%"; }, false,
         false, "SP接口设置失败:100% %s %d %%"},
        {"adopting fails", [](SPSetTest& t) { t.platform.failAdopt = "cannot adopt"; }, false, false,
         "初始化参数失败:cannot adopt"},
        {"the inner box fails", [](SPSetTest& t) {
             t.platform.failCreateWindow = "first";
             t.platform.failMessageBox = "box failed";
             t.platform.failMessageBoxCount = 1;
         },
         false, false, "初始化参数失败:box failed"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform.messageBoxes.clear();
        platform.failAdopt.reset();
        platform.failCreateWindow.reset();
        platform.failDestroyWindow.reset();
        platform.failMessageBoxCount = 0;
        platform.resources["TFRMSPSET"] = EmbeddedLayout();
        vcl::Application().SetHandle(nullptr);
        if (c.arrange) c.arrange(*this);

        // At the moment the box shows, no dialog may exist any more.
        int formsAtBox = -1;
        TFrmSPSet* referenceAtBox = reinterpret_cast<TFrmSPSet*>(1);
        platform.onMessageBox = [&](const vcl::HeadlessPlatform::MessageBoxRecord&) {
            formsAtBox = platform.liveForms;
            referenceAtBox = FrmSPSet;
        };
        HostContext noModule{};
        HostContext* ctx = c.nullContext ? nullptr : c.nullDataModule ? &noModule : &context;
        bool shown = false;
        EXPECT_TRUE(CallWith(HostWindow(3), ctx, [&](TFrmSPSet&) { shown = true; }));

        ASSERT_EQ(platform.messageBoxes.size(), 1u);
        const auto& box = platform.messageBoxes[0];
        EXPECT_EQ(box.text, Gbk(c.expectedUtf8));
        EXPECT_EQ(box.caption, Gbk("系统提示"));
        EXPECT_EQ(box.flags, 0u);
        EXPECT_EQ(formsAtBox, 0);
        EXPECT_EQ(referenceAtBox, nullptr);
        EXPECT_EQ(FrmSPSet, nullptr);
        EXPECT_EQ(platform.liveForms, 0);
        EXPECT_EQ(connection->Record().DataSetCount, 0);
        // Adopting failed: the box has whatever owner was there before.
        EXPECT_EQ(box.owner, platform.failAdopt ? nullptr : HostWindow(3));
        platform.onMessageBox = nullptr;
    }
}

TEST_F(SPSetTest, ApplicationWindowIsKeptAndReplaced) {
    Call(HostWindow(1));
    EXPECT_EQ(vcl::Application().Handle(), HostWindow(1));
    EXPECT_EQ(platform.lastFormOwner, HostWindow(1));

    // The same window again adopts nothing new.
    Call(HostWindow(1));
    EXPECT_EQ(platform.adopted, std::vector<void*>{HostWindow(1)});

    // A different window replaces it; the dialog and the boxes follow.
    platform.resources.clear();
    Call(HostWindow(2));
    EXPECT_EQ(vcl::Application().Handle(), HostWindow(2));
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].owner, HostWindow(2));
}

TEST_F(SPSetTest, NullHostWindowIsAccepted) {
    Call(HostWindow(1));
    EXPECT_TRUE(Call(nullptr));
    EXPECT_EQ(vcl::Application().Handle(), nullptr);
    EXPECT_EQ(platform.lastFormOwner, nullptr);
    EXPECT_TRUE(platform.messageBoxes.empty());
}

TEST_F(SPSetTest, EachCallReadsTheTableAfresh) {
    std::vector<std::string> first, second;
    Call(HostWindow(1), [&](TFrmSPSet& d) { first = Rows(d); });
    Execute("update TVELMORA_INTERFACE set c_interfacename = 'Changed'");
    Call(HostWindow(1), [&](TFrmSPSet& d) { second = Rows(d); });
    EXPECT_EQ(first, std::vector<std::string>{"Normal"});
    EXPECT_EQ(second, std::vector<std::string>{"Changed"});
}

TEST_F(SPSetTest, NestedCallKeepsItsOwnDialog) {
    TFrmSPSet* outer = nullptr;
    TFrmSPSet* inner = nullptr;
    TFrmSPSet* afterInner = nullptr;
    int depth = 0;
    Call(HostWindow(1), [&](TFrmSPSet& dialog) {
        if (depth++ > 0) {
            inner = &dialog;
            return;
        }
        outer = &dialog;
        RunSPSet(HostWindow(1), &context);  // as if a host message called again
        afterInner = FrmSPSet;
    });
    EXPECT_NE(inner, nullptr);
    EXPECT_NE(inner, outer);
    EXPECT_EQ(afterInner, outer);
    EXPECT_EQ(FrmSPSet, nullptr);
    EXPECT_EQ(platform.liveForms, 0);
}

TEST_F(SPSetTest, OtherKindsOfFailureNeverReachTheHost) {
    // A handler failing with something that is not the library's failure
    // type goes to the default failure display; the call still returns.
    EXPECT_TRUE(Call(HostWindow(1), [&](TFrmSPSet& dialog) {
        dialog.chkListSP->SetItemIndex(0);
        fakeplugins::behaviour = fakeplugins::Behaviour::ThrowOther;
        fakeplugins::failureMessage = "not ours";
        vcl::RunHandler([&] { dialog.BtnSPSet->Click(); });
    }));
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, "not ours.");
    EXPECT_EQ(platform.messageBoxes[0].caption, "MailHost");
    EXPECT_EQ(platform.messageBoxes[0].flags, 0x10u);
}

}  // namespace
