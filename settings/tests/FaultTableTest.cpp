// Faults a host can run into, one row each: every call survives them (SPSet
// returns true, the failure is shown, nothing of the dialog stays), and the
// next ordinary call works in full: it lists the rows and a click reaches
// the plug-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "settings/tests/DialogFixture.h"
#include "settings/tests/IconBytes.h"
#include "vcl/Application.h"

namespace {

const std::string kIconPath = "C:\\Host\\qzico.ico";
constexpr int kNormalRow = 1;  // kind order: 0, then the kind-1 row

class FaultTableTest : public DialogTest {
public:
    FaultTableTest() { Reset(); }

    // The state a working host is in: channels, the icon beside it, the
    // layout in the library, plug-ins that return.
    void Reset() {
        Execute("drop table if exists TVELMORA_INTERFACE");
        CreateChannels({{"2", "'Ironport'"}, {"1", "'普通通道'"}, {"0", "'zero'"}});
        dataModule.DBConn = &connection->Record();
        platform.resources["TFRMSPSET"] = EmbeddedLayout();
        platform.files[kIconPath] = IconFileBytes();
        platform.unreadable.clear();
        platform.messageBoxes.clear();
        fakeplugins::Reset();
    }

    void WriteDatabaseFile(const std::vector<unsigned char>& bytes) {
        // In place: the host's open connection keeps reading the same file.
        std::ofstream file(folder.HostPath("host.db"), std::ios::binary | std::ios::in | std::ios::out |
                                                              std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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

    Seen CallAndClick(HostContext* ctx, bool click) {
        platform.messageBoxes.clear();
        fakeplugins::calls.clear();
        Seen seen;
        seen.result = CallWith(HostWindow(1), ctx, [&](TFrmSPSet& d) {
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

enum class ContextKind { Host, Null, WithoutDataModule };

struct FaultCase {
    const char* name;
    std::function<void(FaultTableTest&)> arrange;  // makes the fault
    std::function<void(FaultTableTest&)> restore;  // what the host does about it, before the next call
    ContextKind context;
    bool shown;                   // the faulty call still shows the dialog
    std::size_t rows;             // ... with this many rows
    std::string boxUtf8;          // the start of the one box it shows ("": none)
    std::string boxContains;      // and a part of the failure's own text
    std::string caption;          // UTF-8
    unsigned flags;
};

TEST_F(FaultTableTest, EachFaultIsSurvivedAndTheNextCallWorks) {
    using B = fakeplugins::Behaviour;
    const std::vector<FaultCase> cases = {
        {"plug-in throws the failure type",
         [](FaultTableTest&) {
             fakeplugins::behaviour = B::ThrowFailure;
             fakeplugins::failureMessage = "no route";
         },
         nullptr, ContextKind::Host, true, 3, "设置通道 普通通道 失败:no route", "", "系统提示", 0},
        {"plug-in throws another type",
         [](FaultTableTest&) {
             fakeplugins::behaviour = B::ThrowOther;
             fakeplugins::failureMessage = "bad thing";
         },
         nullptr, ContextKind::Host, true, 3, "bad thing.", "", "MailHost", 0x10},
        {"table dropped between two calls",
         [](FaultTableTest& t) { t.Execute("drop table TVELMORA_INTERFACE"); }, nullptr, ContextKind::Host, true, 0,
         "初始化通道失败:", "no such table", "系统提示", 0},
        // The host's connection holds the file open: the rows read as before.
        {"database file deleted between two calls",
         [](FaultTableTest& t) { std::filesystem::remove(t.folder.HostPath("host.db")); },
         [](FaultTableTest& t) {
             // The host makes a new database there and a new connection to
             // it; the library binds to whatever connection the data module
             // names at the next call.
             t.connection = std::make_unique<hostdb::HostConnection>(hostdb::SqliteConnectionString(t.databasePath));
         },
         ContextKind::Host, true, 3, "", "", "", 0},
        {"database file overwritten between two calls",
         [](FaultTableTest& t) {
             t.backup = hostdb::ReadFileBytes(t.folder.HostPath("host.db"));
             t.WriteDatabaseFile(std::vector<unsigned char>(8192, 'x'));
         },
         [](FaultTableTest& t) { t.WriteDatabaseFile(t.backup); }, ContextKind::Host, true, 0, "初始化通道失败:",
         "not a database", "系统提示", 0},
        {"icon file locked", [](FaultTableTest& t) { t.platform.unreadable.insert(kIconPath); }, nullptr,
         ContextKind::Host, true, 3, "Cannot open file C:\\Host\\qzico.ico.", "", "MailHost", 0x10},
        {"layout resource missing", [](FaultTableTest& t) { t.platform.resources.clear(); }, nullptr,
         ContextKind::Host, false, 0, "SP接口设置失败:Resource TFRMSPSET not found", "", "系统提示", 0},
        {"null context", nullptr, nullptr, ContextKind::Null, false, 0, "SP接口设置失败:No host context was given", "",
         "系统提示", 0},
        {"null data module", nullptr, nullptr, ContextKind::WithoutDataModule, false, 0,
         "SP接口设置失败:The host context names no data module", "", "系统提示", 0},
        {"data module without a connection", [](FaultTableTest& t) { t.dataModule.DBConn = nullptr; }, nullptr,
         ContextKind::Host, true, 0, "初始化通道失败:", "connection", "系统提示", 0},
    };
    const std::vector<std::string> expectedRows = {"zero", Gbk("普通通道"), "Ironport"};
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // The first call opens the host's connection and adopts its window.
        ASSERT_EQ(CallAndClick(&context, false).rows, expectedRows);

        if (c.arrange) c.arrange(*this);
        HostContext withoutDataModule{};
        HostContext* ctx = c.context == ContextKind::Null ? nullptr
                           : c.context == ContextKind::WithoutDataModule ? &withoutDataModule
                                                                         : &context;
        const Seen faulty = CallAndClick(ctx, true);
        EXPECT_TRUE(faulty.result);
        EXPECT_EQ(faulty.shown, c.shown);
        EXPECT_EQ(faulty.rows.size(), c.rows);
        EXPECT_EQ(faulty.boxes.size(), c.boxUtf8.empty() ? 0u : 1u);
        if (!c.boxUtf8.empty() && faulty.boxes.size() == 1) {
            const auto& box = faulty.boxes[0];
            const std::string start = Gbk(c.boxUtf8);
            EXPECT_EQ(box.text.substr(0, start.size()), start) << box.text;
            EXPECT_NE(box.text.find(c.boxContains), std::string::npos) << box.text;
            EXPECT_EQ(box.caption, Gbk(c.caption));
            EXPECT_EQ(box.flags, c.flags);
            EXPECT_EQ(box.owner, HostWindow(1));
        }
        // Nothing of the faulty call's dialog is left.
        EXPECT_EQ(platform.liveForms, 0);
        EXPECT_EQ(FrmSPSet, nullptr);
        EXPECT_EQ(connection->Record().DataSetCount, 0);

        if (c.restore) c.restore(*this);
        Reset();
        const Seen next = CallAndClick(&context, true);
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
}

}  // namespace
