// The entry call: which guard takes which failure, what the operator reads,
// and what is left behind.
#include <gtest/gtest.h>

#include "settings/Messages.h"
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
    ASSERT_NE(seen, nullptr) << "the dialog never showed";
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
    ASSERT_NE(shown, nullptr) << "the dialog never showed";
    EXPECT_EQ(during, shown);
    EXPECT_EQ(FrmSPSet, nullptr);
}

// One row per way a call can fail: the guard that takes it and the text the
// operator reads. That the call survives it, leaves nothing behind and the
// next call works is FaultTableTest's question.
struct FailureCase {
    const char* name;
    std::function<void(vcl::HeadlessPlatform&)> arrange;
    ContextKind context;
    std::string expectedUtf8;  // the whole box text, UTF-8 here, GBK on screen
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

const FailureCase kFailureCases[] = {
    {"NullContext", nullptr, ContextKind::Null, "SP接口设置失败:No host context was given"},
    {"NoDataModule", nullptr, ContextKind::WithoutDataModule, "SP接口设置失败:The host context names no data module"},
    {"LayoutMissing", [](vcl::HeadlessPlatform& p) { p.resources.clear(); }, ContextKind::Host,
     "SP接口设置失败:Resource TFRMSPSET not found"},
    {"WindowCannotBeCreated", [](vcl::HeadlessPlatform& p) { p.failCreateWindow = "Error creating window"; },
     ContextKind::Host, "SP接口设置失败:Error creating window"},
    {"DestroyingFails", [](vcl::HeadlessPlatform& p) { p.failDestroyWindow = "Error destroying"; },
     ContextKind::Host, "SP接口设置失败:Error destroying"},
    {"EmptyMessage", [](vcl::HeadlessPlatform& p) { p.failCreateWindow = ""; }, ContextKind::Host,
     "SP接口设置失败:"},
    {"PercentSignsUnchanged", [](vcl::HeadlessPlatform& p) { p.failCreateWindow = "100% %s %d %%"; },
     ContextKind::Host, "SP接口设置失败:100% %s %d %%"},
    {"AdoptingFails", [](vcl::HeadlessPlatform& p) { p.failAdopt = "cannot adopt"; }, ContextKind::Host,
     "初始化参数失败:cannot adopt"},
    {"TheInnerBoxFails",
     [](vcl::HeadlessPlatform& p) {
         p.failCreateWindow = "first";
         p.failMessageBox = "box failed";
         p.failMessageBoxCount = 1;
     },
     ContextKind::Host, "初始化参数失败:box failed"},
};

class SPSetFailure : public SPSetTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SPSetFailure, OneBoxShowsTheGuardsTextWithNoDialogBehindIt) {
    const FailureCase& c = GetParam();
    if (c.arrange) c.arrange(platform);

    // At the moment the box shows, no dialog may exist any more.
    int formsAtBox = -1;
    TFrmSPSet* referenceAtBox = reinterpret_cast<TFrmSPSet*>(1);
    platform.onMessageBox = [&](const vcl::HeadlessPlatform::MessageBoxRecord&) {
        formsAtBox = platform.liveForms;
        referenceAtBox = FrmSPSet;
    };
    CallWith(HostWindow(3), ContextFor(c.context));
    platform.onMessageBox = nullptr;

    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    const auto& box = platform.messageBoxes[0];
    EXPECT_EQ(box.text, Gbk(c.expectedUtf8));
    EXPECT_EQ(box.caption, Gbk("系统提示"));
    EXPECT_EQ(box.flags, messages::kPlainBox);
    EXPECT_EQ(formsAtBox, 0);
    EXPECT_EQ(referenceAtBox, nullptr);
    // Adopting failed: the box has whatever owner was there before, and a
    // library just loaded has none.
    EXPECT_EQ(box.owner, platform.failAdopt ? nullptr : HostWindow(3));
}

INSTANTIATE_TEST_SUITE_P(, SPSetFailure, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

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

}  // namespace
