// Faults a host can run into, one row each: every call survives them (SPSet
// returns true, the failure is shown in one box, nothing of the dialog
// stays), and the next ordinary call works in full: it lists the rows and a
// click reaches the plug-in. What each box says is asked by the table of the
// step that shows it (SPSetTest, ChannelListTest, ShowStepTest, DispatchTest).
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/tests/DialogFixture.h"
#include "tests/fixtures/icons/IconFileBytes.h"
#include "vcl/Application.h"

namespace {

const std::string kIconPath = "C:\\Host\\qzico.ico";
constexpr int kNormalRow = 1;  // kind order: 0, then the kind-1 row

class FaultTableTest : public DialogTest {
public:
    FaultTableTest() { MakeHostWork(); }

    // The state a working host is in: channels, the icon beside it, the
    // layout in the library, a window system and plug-ins that do not fail.
    void MakeHostWork() {
        Execute("drop table if exists TVELMORA_INTERFACE");
        CreateChannels({{"2", "'Ironport'"}, {"1", "'普通通道'"}, {"0", "'zero'"}});
        dataModule.DBConn = &connection->Record();
        platform.resources["TFRMSPSET"] = EmbeddedLayout();
        platform.files[kIconPath] = testicons::SmallIconFile();
        platform.unreadable.clear();
        platform.failAdopt.reset();
        platform.failCreateWindow.reset();
        platform.failDestroyWindow.reset();
        platform.failMessageBoxCount = 0;
        platform.messageBoxes.clear();
        fakeplugins::Reset();
    }

    // What one call showed.
    struct Seen {
        bool result = false;
        bool shown = false;
        std::vector<std::string> rows;
        bool iconSet = false;
        std::vector<fakeplugins::Call> calls;
        std::vector<vcl::HeadlessPlatform::MessageBoxRecord> boxes;
    };

    Seen CallAndClick(void* hostWindow, HostContext* ctx, bool click) {
        platform.messageBoxes.clear();
        fakeplugins::calls.clear();
        Seen seen;
        seen.result = CallWith(hostWindow, ctx, [&](TFrmSPSet& d) {
            seen.shown = true;
            seen.rows = Rows(d);
            seen.iconSet = !d.Icon.Empty();
            if (click && d.chkListSP->Count() > kNormalRow) {
                d.chkListSP->SetItemIndex(kNormalRow);
                vcl::RunHandler([&] { d.BtnSPSet->Click(); });
            }
        });
        seen.calls = fakeplugins::calls;
        seen.boxes = platform.messageBoxes;
        return seen;
    }

    std::vector<unsigned char> backup;
};

struct FaultCase {
    const char* name;
    std::function<void(FaultTableTest&)> arrange;  // makes the fault
    std::function<void(FaultTableTest&)> restore;  // what the host does about it, before the next call
    ContextKind context;
    bool shown;          // the faulty call still shows the dialog
    std::size_t rows;    // ... with this many rows
    std::size_t boxes;   // the boxes the faulty call shows
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

using B = fakeplugins::Behaviour;

const FaultCase kFaultCases[] = {
    {"PlugInThrowsTheFailureType",
     [](FaultTableTest&) {
         fakeplugins::behaviour = B::ThrowFailure;
         fakeplugins::failureMessage = "no route";
     },
     nullptr, ContextKind::Host, true, 3, 1},
    {"PlugInThrowsAnotherType",
     [](FaultTableTest&) {
         fakeplugins::behaviour = B::ThrowOther;
         fakeplugins::failureMessage = "bad thing";
     },
     nullptr, ContextKind::Host, true, 3, 1},
    {"TableDroppedBetweenTwoCalls", [](FaultTableTest& t) { t.Execute("drop table TVELMORA_INTERFACE"); }, nullptr,
     ContextKind::Host, true, 0, 1},
    // The host's connection holds the file open: the rows read as before.
    {"DatabaseFileDeletedBetweenTwoCalls",
     [](FaultTableTest& t) { std::filesystem::remove(t.folder.HostPath("host.db")); },
     [](FaultTableTest& t) {
         // The host makes a new database there and a new connection to
         // it; the library binds to whatever connection the data module
         // names at the next call.
         t.connection = std::make_unique<hostdb::HostConnection>(hostdb::SqliteConnectionString(t.databasePath));
     },
     ContextKind::Host, true, 3, 0},
    {"DatabaseFileOverwrittenBetweenTwoCalls",
     [](FaultTableTest& t) {
         t.backup = hostdb::ReadFileBytes(t.folder.HostPath("host.db"));
         t.OverwriteDatabaseFile(std::vector<unsigned char>(8192, 'x'));
     },
     [](FaultTableTest& t) { t.OverwriteDatabaseFile(t.backup); }, ContextKind::Host, true, 0, 1},
    {"IconFileLocked", [](FaultTableTest& t) { t.platform.unreadable.insert(kIconPath); }, nullptr,
     ContextKind::Host, true, 3, 1},
    {"LayoutResourceMissing", [](FaultTableTest& t) { t.platform.resources.clear(); }, nullptr, ContextKind::Host,
     false, 0, 1},
    {"NullContext", nullptr, nullptr, ContextKind::Null, false, 0, 1},
    {"NullDataModule", nullptr, nullptr, ContextKind::WithoutDataModule, false, 0, 1},
    {"DataModuleWithoutAConnection", [](FaultTableTest& t) { t.dataModule.DBConn = nullptr; }, nullptr,
     ContextKind::Host, true, 0, 1},
    {"WindowCannotBeCreated", [](FaultTableTest& t) { t.platform.failCreateWindow = "Error creating window"; },
     nullptr, ContextKind::Host, false, 0, 1},
    {"WindowCannotBeCreatedWithAnEmptyMessage", [](FaultTableTest& t) { t.platform.failCreateWindow = ""; },
     nullptr, ContextKind::Host, false, 0, 1},
    {"WindowCannotBeCreatedWithPercentSigns",
     [](FaultTableTest& t) { t.platform.failCreateWindow = "100% %s %d %%"; }, nullptr, ContextKind::Host, false,
     0, 1},
    {"DestroyingTheDialogFails", [](FaultTableTest& t) { t.platform.failDestroyWindow = "Error destroying"; },
     nullptr, ContextKind::Host, true, 3, 1},
    {"AdoptingTheHostWindowFails", [](FaultTableTest& t) { t.platform.failAdopt = "cannot adopt"; }, nullptr,
     ContextKind::Host, false, 0, 1},
    {"TheDialogsBoxFailsToo",
     [](FaultTableTest& t) {
         t.platform.failCreateWindow = "first";
         t.platform.failMessageBox = "box failed";
         t.platform.failMessageBoxCount = 1;
     },
     nullptr, ContextKind::Host, false, 0, 1},
};

class FaultTable : public FaultTableTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTable, FaultIsSurvivedAndTheNextCallWorks) {
    const FaultCase& c = GetParam();
    const std::vector<std::string> expectedRows = {"zero", Gbk("普通通道"), "Ironport"};
    // The first call opens the host's connection and adopts its window.
    ASSERT_EQ(CallAndClick(HostWindow(1), &context, false).rows, expectedRows);

    // The faulty call comes from another host window, so that it adopts one.
    if (c.arrange) c.arrange(*this);
    const Seen faulty = CallAndClick(HostWindow(2), ContextFor(c.context), true);
    EXPECT_TRUE(faulty.result);
    EXPECT_EQ(faulty.shown, c.shown);
    EXPECT_EQ(faulty.rows.size(), c.rows);
    EXPECT_EQ(faulty.boxes.size(), c.boxes);
    // Nothing of the faulty call's dialog is left.
    EXPECT_EQ(platform.liveForms, 0);
    EXPECT_EQ(FrmSPSet, nullptr);
    EXPECT_EQ(connection->Record().DataSetCount, 0);

    if (c.restore) c.restore(*this);
    MakeHostWork();
    const Seen next = CallAndClick(HostWindow(1), &context, true);
    EXPECT_TRUE(next.result);
    EXPECT_EQ(next.rows, expectedRows);
    EXPECT_TRUE(next.iconSet);
    EXPECT_TRUE(next.boxes.empty()) << (next.boxes.empty() ? "" : next.boxes.front().text);
    ASSERT_EQ(next.calls.size(), 1u);
    EXPECT_EQ(next.calls[0].kind, 1);
    EXPECT_EQ(next.calls[0].window, HostWindow(1));
    EXPECT_EQ(next.calls[0].context, &context);
    EXPECT_EQ(vcl::Application().Handle(), HostWindow(1));
    EXPECT_EQ(platform.liveForms, 0);
}

INSTANTIATE_TEST_SUITE_P(, FaultTable, ::testing::ValuesIn(kFaultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

}  // namespace
