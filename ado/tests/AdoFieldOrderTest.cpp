// Fields are read from the driver only when asked for, each once per row,
// whichever order they are asked in, on drivers that read columns in any
// order and on drivers that read them in ascending order only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ado/AdoQuery.h"
#include "ado/tests/FieldCallRecorder.h"
#include "hostkit/HostDatabase.h"

namespace {

using adotest::DriverMode;
using adotest::FieldCallRecorder;
using hostdb::Utf16;

constexpr char kChannelSelect[] = "select *from TVELMORA_INTERFACE order by l_interface";
constexpr int kMegabyte = 1 << 20;

// A value of `units` characters, mixed ASCII and Chinese, whose pattern does
// not repeat at any chunk size, and its bytes in GBK.
struct LongText {
    std::u16string utf16;
    std::string gbk;
};

LongText MixedText(std::size_t units) {
    struct Glyph {
        char16_t utf16;
        const char* gbk;
    };
    static const Glyph glyphs[] = {
        {u'\u901A', "\xCD\xA8"},  // 通
        {u'\u9053', "\xB5\xC0"},  // 道
        {u'a', "a"},
        {u'\u540D', "\xC3\xFB"},  // 名
        {u'7', "7"},
    };
    LongText text;
    text.utf16.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const Glyph& g = glyphs[(i * 7 + i / 11 + i / 1009) % 5];
        text.utf16 += g.utf16;
        text.gbk += g.gbk;
    }
    return text;
}

class AdoFieldOrderTest : public ::testing::TestWithParam<DriverMode> {
protected:
    AdoFieldOrderTest()
        : connectionString_(hostdb::SqliteConnectionString(folder_.DriverPath("order.db"))),
          database_(connectionString_),
          host_(connectionString_) {}

    hostdb::TempFolder folder_;
    std::u16string connectionString_;
    hostdb::TestDatabase database_;
    hostdb::HostConnection host_;
};

TEST_P(AdoFieldOrderTest, LargeColumnsNobodyAsksForAreNotRead) {
    struct Case {
        const char* what;
        const char16_t* columns;  // of the channel table
        const char16_t* memo;     // SQL expression for the unused column
        int memoColumn;           // its place in "*"
    };
    const std::vector<Case> cases = {
        {"1 MB text after the two", u"l_interface integer, c_interfacename varchar(50), c_memo text",
         u"replace(hex(zeroblob(524288)), '00', 'xy')", 3},
        {"1 MB blob after the two", u"l_interface integer, c_interfacename varchar(50), c_memo blob",
         u"randomblob(1048576)", 3},
        {"1 MB text before the two", u"c_memo text, l_interface integer, c_interfacename varchar(50)",
         u"replace(hex(zeroblob(524288)), '00', 'xy')", 1},
        {"1 MB text between the two", u"l_interface integer, c_memo text, c_interfacename varchar(50)",
         u"replace(hex(zeroblob(524288)), '00', 'xy')", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        database_.Execute(u"drop table if exists TVELMORA_INTERFACE");
        database_.Execute(std::u16string(u"create table TVELMORA_INTERFACE (") + c.columns + u")");
        database_.Execute(std::u16string(u"insert into TVELMORA_INTERFACE (l_interface, c_interfacename, c_memo) "
                                         u"values (4, 'Cellopoint', ") + c.memo + u")");
        database_.Execute(u"insert into TVELMORA_INTERFACE (l_interface, c_interfacename, c_memo) "
                          u"values (5, 'KarvWS', NULL)");
        // A connection of its own for each table: the driver keeps the
        // column names of a table it has read once.
        hostdb::HostConnection host(connectionString_);
        FieldCallRecorder recorder(GetParam());
        ado::TADOQuery query;
        query.SetConnection(&host.Record());
        query.AddSQL(kChannelSelect);
        std::vector<std::pair<int, std::string>> rows;
        auto error = hostdb::DatabaseError([&] {
            query.Open();
            // Read as the dialog's fill reads them.
            for (; !query.Eof(); query.Next())
                rows.emplace_back(query.FieldAsInteger("l_interface"), query.FieldAsString("c_interfacename"));
        });
        EXPECT_FALSE(error) << error->substr(0, 200);
        const std::vector<std::pair<int, std::string>> expected = {{4, "Cellopoint"}, {5, "KarvWS"}};
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(recorder.Refused(), 0);
        if (c.memoColumn < 3 && GetParam() == DriverMode::InOrderOnly) {
            // Passed on the way to an asked column, the unused one is read
            // then, since the driver cannot go back to it: in a few calls.
            EXPECT_GE(recorder.Calls(c.memoColumn), 1);
            EXPECT_LE(recorder.TotalCalls(), 10);
        } else {
            EXPECT_EQ(recorder.Calls(c.memoColumn), 0);
            EXPECT_EQ(recorder.TotalCalls(), 4);  // one per asked field and row
        }
    }
}

TEST_P(AdoFieldOrderTest, OneMegabyteNameArrivesWholeInAFewCalls) {
    database_.Execute(u"create table TVELMORA_INTERFACE (l_interface integer, c_interfacename text, c_memo text)");
    const LongText name = MixedText(700000);  // over 1 MB in GBK
    ASSERT_GT(name.gbk.size(), static_cast<std::size_t>(kMegabyte));
    database_.Execute(u"insert into TVELMORA_INTERFACE values (2, '" + name.utf16 + u"', NULL)");
    database_.Execute(u"insert into TVELMORA_INTERFACE values (3, 'short', 'memo')");

    FieldCallRecorder recorder(GetParam());
    ado::TADOQuery query;
    query.SetConnection(&host_.Record());
    query.AddSQL(kChannelSelect);
    query.Open();
    ASSERT_FALSE(query.Eof());
    EXPECT_EQ(query.FieldAsInteger("l_interface"), 2);
    const std::string first = query.FieldAsString("c_interfacename");
    EXPECT_EQ(first.size(), name.gbk.size());
    EXPECT_TRUE(first == name.gbk);  // byte-exact; not printed, it is a megabyte
    // Read in a handful of calls, not one per small chunk.
    EXPECT_LE(recorder.Calls(2), 4);
    // Read again on the same row: the same text, with no more driver calls.
    const int callsBefore = recorder.TotalCalls();
    EXPECT_TRUE(query.FieldAsString("c_interfacename") == name.gbk);
    EXPECT_EQ(recorder.TotalCalls(), callsBefore);
    // The storage the long value used serves the next row with its own value.
    query.Next();
    ASSERT_FALSE(query.Eof());
    EXPECT_EQ(query.FieldAsInteger("l_interface"), 3);
    EXPECT_EQ(query.FieldAsString("c_interfacename"), "short");
    query.Next();
    EXPECT_TRUE(query.Eof());
    EXPECT_EQ(recorder.Refused(), 0);
}

TEST_P(AdoFieldOrderTest, ColumnsAskedInAnyOrderGiveTheirValues) {
    database_.Execute(u"create table T (ID integer, A text, B text, C integer)");
    const LongText longB = MixedText(1000);  // takes more than one call
    for (int row = 1; row <= 3; ++row) {
        const std::u16string r = Utf16(std::to_string(row));
        database_.Execute(u"insert into T values (" + r + u", 'a" + r + u"', '" +
                          (row == 2 ? longB.utf16 : u"b" + r) + u"', " + Utf16(std::to_string(row * 100)) + u")");
    }
    auto expected = [&](const std::string& column, int row) -> std::string {
        if (column == "ID") return std::to_string(row);
        if (column == "A") return "a" + std::to_string(row);
        if (column == "B") return row == 2 ? longB.gbk : "b" + std::to_string(row);
        return std::to_string(row * 100);
    };
    const std::vector<std::vector<std::string>> orders = {
        {"ID", "A", "B", "C"},
        {"C", "B", "A", "ID"},
        {"B", "ID", "C", "A"},
        {"A", "A", "ID", "ID", "C", "B", "B"},  // each twice
        {"C", "ID"},
        {"B"},
        {},
    };
    for (std::size_t o = 0; o < orders.size(); ++o) {
        SCOPED_TRACE("order " + std::to_string(o));
        FieldCallRecorder recorder(GetParam());
        ado::TADOQuery query;
        query.SetConnection(&host_.Record());
        query.AddSQL("SELECT ID, A, B, C FROM T ORDER BY ID");
        query.Open();
        int row = 1;
        for (; !query.Eof(); query.Next(), ++row) {
            for (const std::string& column : orders[o]) {
                std::string value = query.FieldAsString(column);
                EXPECT_TRUE(value == expected(column, row)) << column << " of row " << row << ": " << value.substr(0, 40);
            }
            if (!orders[o].empty()) {
                EXPECT_EQ(query.FieldAsInteger("C"), row * 100);
            }
        }
        EXPECT_EQ(row, 4);
        EXPECT_EQ(recorder.Refused(), 0);
        if (orders[o].empty()) {
            EXPECT_EQ(recorder.TotalCalls(), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, AdoFieldOrderTest,
                         ::testing::Values(DriverMode::AnyOrder, DriverMode::InOrderOnly),
                         [](const ::testing::TestParamInfo<DriverMode>& info) {
                             return info.param == DriverMode::AnyOrder ? "AnyOrder" : "InOrderOnly";
                         });

}  // namespace
