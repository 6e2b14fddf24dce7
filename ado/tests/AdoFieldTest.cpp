// Field values of every length arrive whole and in order, however many
// SQLGetData calls they take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ado/AdoQuery.h"
#include "ado/FieldReader.h"
#include "hostkit/HostDatabase.h"

namespace {

// Four characters and their GBK bytes, to build long names with known bytes.
struct Glyph {
    char16_t utf16;
    const char* gbk;
};
const Glyph kGlyphs[] = {
    {u'\u4E2D', "\xD6\xD0"},  // 中
    {u'\u6587', "\xCE\xC4"},  // 文
    {u'\u540D', "\xC3\xFB"},  // 名
    {u'\u79F0', "\xB3\xC6"},  // 称
};

// A value of `length` characters whose pattern does not repeat at the chunk
// size, so a lost, doubled or shifted chunk shows in the bytes.
struct Value {
    std::u16string utf16;
    std::string ansi;
};

Value ChineseValue(std::size_t length) {
    Value v;
    for (std::size_t i = 0; i < length; ++i) {
        const Glyph& g = kGlyphs[(i * 7 + i / 13) % 4];
        v.utf16 += g.utf16;
        v.ansi += g.gbk;
    }
    return v;
}

Value AsciiValue(std::size_t length) {
    Value v;
    for (std::size_t i = 0; i < length; ++i) {
        char c = static_cast<char>('a' + (i * 7 + i / 26) % 26);
        v.utf16 += static_cast<char16_t>(c);
        v.ansi += c;
    }
    return v;
}

class AdoFieldTest : public ::testing::Test {
protected:
    AdoFieldTest()
        : connectionString_(hostdb::SqliteConnectionString(folder_.DriverPath("fields.db"))),
          database_(connectionString_),
          host_(connectionString_) {
        database_.Execute(u"CREATE TABLE TVELMORA_INTERFACE (ID INTEGER, KIND INTEGER, NAME TEXT)");
    }

    hostdb::TempFolder folder_;
    std::u16string connectionString_;
    hostdb::TestDatabase database_;
    hostdb::HostConnection host_;
};

TEST_F(AdoFieldTest, LongValuesArriveWhole) {
    const std::size_t chunk = ado::kFieldChunkUnits - 1;  // text units per call
    struct Case {
        const char* what;
        Value value;
    };
    const std::vector<Case> cases = {
        {"empty", AsciiValue(0)},
        {"one character", AsciiValue(1)},
        {"one short of a chunk", AsciiValue(chunk - 1)},
        {"exactly a chunk", AsciiValue(chunk)},
        {"a chunk and one", AsciiValue(chunk + 1)},
        {"two chunks", AsciiValue(2 * chunk)},
        {"5000 ASCII", AsciiValue(5000)},
        {"Chinese, exactly a chunk", ChineseValue(chunk)},
        {"Chinese, a chunk and one", ChineseValue(chunk + 1)},
        {"5000 Chinese", ChineseValue(5000)},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        database_.Execute(u"INSERT INTO TVELMORA_INTERFACE VALUES (" + hostdb::Utf16(std::to_string(i)) +
                          u", " + hostdb::Utf16(std::to_string(i * 10)) + u", '" +
                          cases[i].value.utf16 + u"')");
    }

    ado::TADOQuery query;
    query.SetConnection(&host_.Record());
    // NAME sits between two columns, so reading it must not disturb the others.
    query.AddSQL("SELECT ID, NAME, KIND FROM TVELMORA_INTERFACE ORDER BY ID");
    query.Open();
    for (std::size_t i = 0; i < cases.size(); ++i, query.Next()) {
        ASSERT_FALSE(query.Eof()) << cases[i].what;
        std::string name = query.FieldAsString("NAME");
        EXPECT_EQ(name.size(), cases[i].value.ansi.size()) << cases[i].what;
        EXPECT_TRUE(name == cases[i].value.ansi) << cases[i].what;  // exact bytes
        EXPECT_EQ(query.FieldAsInteger("ID"), static_cast<int>(i)) << cases[i].what;
        EXPECT_EQ(query.FieldAsInteger("KIND"), static_cast<int>(i * 10)) << cases[i].what;
        // Fields are read once per row: a second read gives the same text.
        EXPECT_TRUE(query.FieldAsString("NAME") == name) << cases[i].what;
    }
    EXPECT_TRUE(query.Eof());
}

TEST_F(AdoFieldTest, StatementTextIsInTheSystemCodePage) {
    database_.Execute(u"INSERT INTO TVELMORA_INTERFACE VALUES (1, 2, '邮件')");
    database_.Execute(u"INSERT INTO TVELMORA_INTERFACE VALUES (2, 3, 'other')");
    ado::TADOQuery query;
    query.SetConnection(&host_.Record());
    // '邮件' in GBK: the statement is converted to UTF-16 before it runs.
    query.AddSQL("SELECT KIND, NAME FROM TVELMORA_INTERFACE WHERE NAME = '\xD3\xCA\xBC\xFE'");
    query.Open();
    ASSERT_FALSE(query.Eof());
    EXPECT_EQ(query.FieldAsInteger("KIND"), 2);
    EXPECT_EQ(query.FieldAsString("NAME"), "\xD3\xCA\xBC\xFE");
    query.Next();
    EXPECT_TRUE(query.Eof());
}

}  // namespace
