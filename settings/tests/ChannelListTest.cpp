// The channel list as a real SQLite database fills it.
#include <gtest/gtest.h>

#include "ado/tests/FieldCallRecorder.h"
#include "settings/Messages.h"
#include "settings/tests/DialogFixture.h"

namespace {

using ChannelListTest = DialogTest;

// One row per state of the channel table: the list rows and items the dialog
// shows, and the box the fill shows. That a failing call is survived and the
// next call works is FaultTableTest's question.
struct ListCase {
    const char* name;
    std::function<void(DialogTest&)> arrange;
    std::vector<std::string> rowsUtf8;   // the list rows, in order
    std::vector<int> kinds;              // the items' kinds, in order
    std::string boxPrefixUtf8;           // empty: no box
    std::string boxContains;             // part of the failure's own message
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

// The host has read the table once through its connection, which stays open.
void CallOnce(DialogTest& t) {
    t.CreateChannels({{"1", "'a'"}});
    t.Call(HostWindow(1));
    t.platform.messageBoxes.clear();
}

const ListCase kListCases[] = {
    {"EmptyTable", [](DialogTest& t) { t.CreateChannels({}); }, {}, {}, "", ""},
    // The statement orders by l_interface, so only the name column can be
    // missing without the database refusing the statement itself.
    {"EmptyTableWithoutTheNameColumn",
     [](DialogTest& t) { t.Execute("create table TVELMORA_INTERFACE (l_interface integer, other text)"); }, {}, {},
     "", ""},
    {"TableWithoutTheKindColumn",
     [](DialogTest& t) { t.Execute("create table TVELMORA_INTERFACE (other integer)"); }, {}, {},
     "初始化通道失败:", "l_interface"},
    {"AscendingKinds", [](DialogTest& t) { t.CreateChannels({{"3", "'三'"}, {"1", "'一'"}, {"2", "'二'"}}); },
     {"一", "二", "三"}, {1, 2, 3}, "", ""},
    {"SameKindTwice", [](DialogTest& t) { t.CreateChannels({{"2", "'b'"}, {"1", "'a'"}, {"2", "'c'"}}); },
     {"a", "b", "c"}, {1, 2, 2}, "", ""},
    {"KindsOutside1To6",
     [](DialogTest& t) { t.CreateChannels({{"7", "'seven'"}, {"0", "'zero'"}, {"-1", "'minus'"}}); },
     {"minus", "zero", "seven"}, {-1, 0, 7}, "", ""},
    {"NullNameAndNullKind", [](DialogTest& t) { t.CreateChannels({{"NULL", "'no kind'"}, {"4", "NULL"}}); },
     {"no kind", ""}, {0, 4}, "", ""},
    {"FormatSignsInAName", [](DialogTest& t) { t.CreateChannels({{"1", "'%s %d 100%'"}}); }, {"%s %d 100%"}, {1},
     "", ""},
    {"FailureAtTheThirdOfFive",
     [](DialogTest& t) {
         t.CreateChannels({{"1", "'a'"}, {"2", "'b'"}, {"2.5", "'c'"}, {"4", "'d'"}, {"5", "'e'"}});
     },
     {"a", "b"}, {1, 2}, "初始化通道失败:", "'2.5'"},
    {"TableMissing", [](DialogTest&) {}, {}, {}, "初始化通道失败:", "no such table"},
    {"TableDroppedAfterAnEarlierCall",
     [](DialogTest& t) {
         CallOnce(t);
         t.Execute("drop table TVELMORA_INTERFACE");
     },
     {}, {}, "初始化通道失败:", "no such table"},
    {"FileOverwrittenAfterAnEarlierCall",
     [](DialogTest& t) {
         CallOnce(t);
         t.OverwriteDatabaseFile(std::vector<unsigned char>(8192, 'x'));
     },
     {}, {}, "初始化通道失败:", "not a database"},
    {"ColumnMissing",
     [](DialogTest& t) {
         t.Execute("create table TVELMORA_INTERFACE (l_interface integer, name text)");
         t.Execute("insert into TVELMORA_INTERFACE values (1, 'x')");
     },
     {}, {}, "初始化通道失败:", "c_interfacename"},
    {"DataModuleWithoutAConnection", [](DialogTest& t) { t.dataModule.DBConn = nullptr; }, {}, {},
     "初始化通道失败:", "connection"},
};

class ChannelListRows : public DialogTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ChannelListRows, ListAndBoxAreWhatTheTableHolds) {
    const ListCase& c = GetParam();
    c.arrange(*this);

    std::vector<std::string> rows;
    std::vector<int> kinds;
    int selected = 0;
    bool shown = false;
    Call(HostWindow(1), [&](TFrmSPSet& d) {
        shown = true;
        rows = Rows(d);
        selected = d.chkListSP->ItemIndex();
        for (int i = 0; i < d.chkListSP->Count(); ++i)
            kinds.push_back(dynamic_cast<TSPInterface&>(*d.chkListSP->Object(i)).InterfaceKind);
    });
    ASSERT_TRUE(shown) << "the dialog opens whatever the fill did";
    std::vector<std::string> expectedRows;
    for (const auto& r : c.rowsUtf8) expectedRows.push_back(Gbk(r));
    EXPECT_EQ(rows, expectedRows);
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(selected, -1);
    if (c.boxPrefixUtf8.empty()) {
        EXPECT_TRUE(platform.messageBoxes.empty());
    } else {
        ASSERT_EQ(platform.messageBoxes.size(), 1u);
        const auto& box = platform.messageBoxes[0];
        const std::string prefix = Gbk(c.boxPrefixUtf8);
        EXPECT_EQ(box.text.substr(0, prefix.size()), prefix);
        EXPECT_GT(box.text.size(), prefix.size());
        EXPECT_NE(box.text.find(c.boxContains), std::string::npos) << box.text;
        EXPECT_EQ(box.caption, Gbk("系统提示"));
        EXPECT_EQ(box.flags, messages::kPlainBox);
        EXPECT_EQ(box.owner, HostWindow(1));
    }
    EXPECT_EQ(connection->Record().DataSetCount, 0);
}

INSTANTIATE_TEST_SUITE_P(, ChannelListRows, ::testing::ValuesIn(kListCases),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST_F(ChannelListTest, LongChineseNameArrivesWhole) {
    std::string name;
    for (int i = 0; i < 2500; ++i) name += "通道";
    CreateChannels({{"1", "'" + name + "'"}});
    std::vector<std::string> rows;
    Call(HostWindow(1), [&](TFrmSPSet& d) { rows = Rows(d); });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], Gbk(name));
    EXPECT_EQ(rows[0].size(), 10000u);
}

TEST_F(ChannelListTest, LargeValuesAreReadOnlyWhereTheListShowsThem) {
    // c_memo, the table's third column, is brought by "*" and never shown.
    std::string bigName;
    for (int i = 0; i < 700000; ++i) bigName += i % 3 ? "通" : "x";
    ASSERT_GT(Gbk(bigName).size(), 1u << 20);
    CreateChannels({{"3", "'" + bigName + "'"}, {"1", "'memo text'"}, {"2", "'memo blob'"}});
    Execute("update TVELMORA_INTERFACE set c_memo = replace(hex(zeroblob(524288)), '00', 'xy') where l_interface = 1");
    Execute("update TVELMORA_INTERFACE set c_memo = randomblob(1048576) where l_interface = 2");
    Execute("update TVELMORA_INTERFACE set c_memo = replace(hex(zeroblob(524288)), '00', 'xy') where l_interface = 3");

    adotest::FieldCallRecorder recorder(adotest::DriverMode::AnyOrder);
    std::vector<std::string> rows;
    Call(HostWindow(1), [&](TFrmSPSet& d) { rows = Rows(d); });
    EXPECT_TRUE(platform.messageBoxes.empty());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "memo text");
    EXPECT_EQ(rows[1], "memo blob");
    EXPECT_EQ(rows[2].size(), Gbk(bigName).size());
    EXPECT_TRUE(rows[2] == Gbk(bigName));  // byte-exact
    EXPECT_EQ(recorder.Calls(3), 0);       // c_memo
    EXPECT_LE(recorder.Calls(2), 3 + 3);   // the names: one call each, the long one a few
}

TEST_F(ChannelListTest, TheLibraryOnlyReadsAndLeavesTheConnectionOpen) {
    CreateChannels({{"1", "'a'"}, {"2", "'b'"}});
    auto before = hostdb::ReadFileBytes(folder.HostPath("host.db"));
    Call(HostWindow(1));
    Call(HostWindow(1));
    EXPECT_EQ(hostdb::ReadFileBytes(folder.HostPath("host.db")), before);
    EXPECT_NE(connection->Record().Connected, 0);   // opened on first use, kept
    EXPECT_EQ(connection->Record().DataSetCount, 0);
}

// The driver manager repeats the driver's path when it cannot load the
// driver, so a password that also stands in the path reaches the failure's
// message unless the data layer masks it.
struct SecretCase {
    const char* name;
    std::u16string connectionString;
    std::string secret;
};

void PrintTo(const SecretCase& c, std::ostream* out) { *out << c.name; }

const SecretCase kSecretCases[] = {
    {"PasswordInTheDriverPath", u"Driver=/nonexistent/Sekr3tPass.so;PWD=Sekr3tPass", "Sekr3tPass"},
    {"BracedPasswordWithASemicolon", u"Driver={/nonexistent/Sekr3t;Pass.so};PWD={Sekr3t;Pass}", "Sekr3t;Pass"},
};

class ChannelListSecret : public DialogTest, public ::testing::WithParamInterface<SecretCase> {};

TEST_P(ChannelListSecret, PasswordInTheConnectionStringIsNeverShown) {
    const SecretCase& c = GetParam();
    hostdb::HostConnection secret(c.connectionString);
    dataModule.DBConn = &secret.Record();
    Call(HostWindow(1));
    dataModule.DBConn = nullptr;

    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    const std::string& text = platform.messageBoxes[0].text;
    const std::string prefix = Gbk("初始化通道失败:");
    EXPECT_EQ(text.substr(0, prefix.size()), prefix) << text;
    // The driver's path is in the message, so the password's place is too.
    EXPECT_NE(text.find("/nonexistent/"), std::string::npos) << text;
    EXPECT_EQ(text.find(c.secret), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(, ChannelListSecret, ::testing::ValuesIn(kSecretCases),
                         [](const ::testing::TestParamInfo<SecretCase>& info) { return info.param.name; });

#ifdef VELMORA_ECHO_ODBC_DRIVER
// A driver that connects and then repeats its connection string in the
// diagnostic of a later step: the box shows the message with the password
// masked, and the rows read before the failure stay.
struct EchoCase {
    const char* step;
    int failRow;
    std::vector<std::string> rows;
};

void PrintTo(const EchoCase& c, std::ostream* out) { *out << c.step; }

class ChannelListEchoedSecret : public DialogTest, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(ChannelListEchoedSecret, PasswordInADriversLaterDiagnosticIsMasked) {
    const EchoCase& c = GetParam();
    auto echo = std::make_unique<hostdb::HostConnection>(hostdb::Utf16(
        std::string("Driver=" VELMORA_ECHO_ODBC_DRIVER ";PWD=Sekr3tPass;Rows=5;Fail=") + c.step +
        ";FailRow=" + std::to_string(c.failRow)));
    dataModule.DBConn = &echo->Record();
    std::vector<std::string> rows;
    bool shown = false;
    Call(HostWindow(1), [&](TFrmSPSet& d) {
        shown = true;
        rows = Rows(d);
    });
    dataModule.DBConn = nullptr;
    ASSERT_TRUE(shown);
    EXPECT_EQ(rows, c.rows);
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    const std::string& text = platform.messageBoxes[0].text;
    const std::string prefix = Gbk("初始化通道失败:");
    EXPECT_EQ(text.substr(0, prefix.size()), prefix) << text;
    EXPECT_NE(text.find(std::string("[EchoDriver]") + c.step + " failed"), std::string::npos) << text;
    EXPECT_NE(text.find(";PWD=***;"), std::string::npos) << text;
    EXPECT_EQ(text.find("Sekr3tPass"), std::string::npos) << text;
}

const EchoCase kEchoCases[] = {
    {"execute", 1, {}},
    {"fetch", 3, {"Echo 1", "Echo 2"}},
    {"getdata", 2, {"Echo 1"}},
};

INSTANTIATE_TEST_SUITE_P(, ChannelListEchoedSecret, ::testing::ValuesIn(kEchoCases),
                         [](const ::testing::TestParamInfo<EchoCase>& info) { return std::string(info.param.step); });
#endif

}  // namespace
