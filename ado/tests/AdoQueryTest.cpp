// Queries against real SQLite databases through the SQLite ODBC driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ado/AdoQuery.h"
#include "hostkit/HostDatabase.h"

namespace {

using hostdb::DatabaseError;
using hostdb::Utf16;

// A database with the host's channel table, and a host connection record
// pointing at it that the library has not opened yet.
class AdoQueryTest : public ::testing::Test {
protected:
    // Two connections are set up on the same file: one fills the tables, the other is the host's,
    // which the queries run on.
    AdoQueryTest()
        : connectionString_(hostdb::SqliteConnectionString(folder_.DriverPath("mail.db"))),
          database_(connectionString_),
          host_(connectionString_) {}

    // Setup statements go through the test's own connection, so they do not touch the host record
    // that the queries use.
    void Run(const std::u16string& statement) { database_.Execute(statement); }

    void CreateChannelTable() { Run(u"CREATE TABLE TVELMORA_INTERFACE (ID INTEGER, KIND INTEGER, NAME TEXT)"); }

    // Replaces whatever statement the query had and adds the lines one by one without opening it.
    // An empty list leaves the query with no statement at all, which one of the failure cases
    // relies on.
    void Bind(ado::TADOQuery& query, const std::vector<std::string>& lines) {
        query.SetConnection(&host_.Record());
        query.ClearSQL();
        for (const std::string& line : lines) query.AddSQL(line);
    }

    // The folder comes first because the connection string needs its path. Members are destroyed
    // in reverse order, so it also outlasts both connections that use the file.
    hostdb::TempFolder folder_;
    std::u16string connectionString_;
    hostdb::TestDatabase database_;
    hostdb::HostConnection host_;
};

// The rows go in as 3, 1, 2, so the expected order 1, 2, 3 can only come from the statement's
// ORDER BY.
TEST_F(AdoQueryTest, WalksTheRowsInOrder) {
    CreateChannelTable();
    Run(u"INSERT INTO TVELMORA_INTERFACE VALUES (3, 30, 'Third')");
    Run(u"INSERT INTO TVELMORA_INTERFACE VALUES (1, 10, '中文')");
    Run(u"INSERT INTO TVELMORA_INTERFACE VALUES (2, -5, 'Second one')");

    struct Row {
        int id;
        int kind;
        std::string name;
    };
    const std::vector<Row> expected = {
        {1, 10, "\xD6\xD0\xCE\xC4"},  // 中文 in GBK
        {2, -5, "Second one"},
        {3, 30, "Third"},
    };

    ado::TADOQuery query;
    Bind(query, {"SELECT ID, KIND, NAME", "FROM TVELMORA_INTERFACE", "ORDER BY ID"});
    query.Open();
    ASSERT_TRUE(query.Active());
    std::vector<Row> seen;
    // A braced list is evaluated from left to right, so the fields are read in the order of the
    // select list.
    for (; !query.Eof(); query.Next())
        seen.push_back({query.FieldAsInteger("ID"), query.FieldAsInteger("KIND"), query.FieldAsString("NAME")});
    // Must stop the test on a mismatch, since the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].id, expected[i].id) << "row " << i;
        EXPECT_EQ(seen[i].kind, expected[i].kind) << "row " << i;
        EXPECT_EQ(seen[i].name, expected[i].name) << "row " << i;
    }
    // Past the end, Next stays at the end.
    query.Next();
    EXPECT_TRUE(query.Eof());
}

// The query is moved to row 2 before it is closed. Reading 1 after the second Open therefore shows
// that the statement ran again and did not go on from the old position.
TEST_F(AdoQueryTest, ReopeningStartsAgainAtTheFirstRow) {
    CreateChannelTable();
    Run(u"INSERT INTO TVELMORA_INTERFACE VALUES (1, 1, 'a')");
    Run(u"INSERT INTO TVELMORA_INTERFACE VALUES (2, 2, 'b')");
    ado::TADOQuery query;
    Bind(query, {"SELECT ID FROM TVELMORA_INTERFACE ORDER BY ID"});
    query.Open();
    query.Next();
    EXPECT_EQ(query.FieldAsInteger("ID"), 2);
    query.Close();
    EXPECT_FALSE(query.Active());
    query.Open();
    EXPECT_EQ(query.FieldAsInteger("ID"), 1);
    // Changing the statement closes the query; the new one runs on Open.
    query.ClearSQL();
    EXPECT_FALSE(query.Active());
    query.AddSQL("SELECT ID FROM TVELMORA_INTERFACE WHERE ID = 2");
    query.Open();
    // The old statement gave 1 on its first row, so a 2 here proves that the new text was run.
    EXPECT_EQ(query.FieldAsInteger("ID"), 2);
}

TEST_F(AdoQueryTest, ColumnsAreFoundIgnoringAsciiCase) {
    CreateChannelTable();
    Run(u"INSERT INTO TVELMORA_INTERFACE VALUES (1, 10, 'x')");
    ado::TADOQuery query;
    // Covers a plain column written in mixed case and a quoted alias. The alias is looked up by
    // its own name, not by the name of the column behind it.
    Bind(query, {"SELECT Id, Kind AS \"ChannelKind\", NAME FROM TVELMORA_INTERFACE"});
    query.Open();
    for (const char* name : {"id", "ID", "iD"}) EXPECT_EQ(query.FieldAsInteger(name), 1) << name;
    for (const char* name : {"channelkind", "CHANNELKIND"}) EXPECT_EQ(query.FieldAsInteger(name), 10) << name;
    EXPECT_EQ(query.FieldAsString("name"), "x");
}

// NULL is not an error: it reads as 0 for an integer and as empty text for a string. The last row
// stores an empty name, which reads the same as NULL. KIND is read both ways on each row, so 7
// must come back as 7 and as "7".
TEST_F(AdoQueryTest, NullReadsAsZeroAndEmpty) {
    CreateChannelTable();
    Run(u"INSERT INTO TVELMORA_INTERFACE VALUES (1, NULL, 'no kind')");
    Run(u"INSERT INTO TVELMORA_INTERFACE VALUES (2, 7, NULL)");
    Run(u"INSERT INTO TVELMORA_INTERFACE VALUES (3, NULL, NULL)");
    Run(u"INSERT INTO TVELMORA_INTERFACE VALUES (4, 8, '')");
    struct Row {
        int kind;
        std::string kindText;
        std::string name;
    };
    const std::vector<Row> expected = {
        {0, "", "no kind"},
        {7, "7", ""},
        {0, "", ""},
        {8, "8", ""},
    };
    ado::TADOQuery query;
    Bind(query, {"SELECT KIND, NAME FROM TVELMORA_INTERFACE ORDER BY ID"});
    query.Open();
    for (std::size_t i = 0; i < expected.size(); ++i, query.Next()) {
        ASSERT_FALSE(query.Eof()) << "row " << i;
        EXPECT_EQ(query.FieldAsInteger("KIND"), expected[i].kind) << "row " << i;
        EXPECT_EQ(query.FieldAsString("KIND"), expected[i].kindText) << "row " << i;
        EXPECT_EQ(query.FieldAsString("NAME"), expected[i].name) << "row " << i;
    }
    EXPECT_TRUE(query.Eof());
}

TEST_F(AdoQueryTest, IntegerFieldsAcceptOnlyWholeNumbers) {
    // VALUE is a TEXT column so that SQLite keeps each string as written, including signs, blanks
    // and the empty string.
    Run(u"CREATE TABLE T (ID INTEGER, VALUE TEXT)");
    struct Case {
        std::u16string stored;
        bool valid;
        int value;
        std::string message;  // when not valid
    };
    // Blanks around the number and a leading sign are accepted. 2147483647 is the largest int and
    // passes; 2147483648 is one above it and must fail instead of wrapping round. Stored empty
    // text fails as well, unlike NULL, which reads as 0.
    const std::vector<Case> cases = {
        {u"42", true, 42, ""},
        {u" -17 ", true, -17, ""},
        {u"+2147483647", true, 2147483647, ""},
        {u"abc", false, 0, "'abc' is not a valid integer value"},
        {u"12x", false, 0, "'12x' is not a valid integer value"},
        {u"3.5", false, 0, "'3.5' is not a valid integer value"},
        {u"2147483648", false, 0, "'2147483648' is not a valid integer value"},
        {u"", false, 0, "'' is not a valid integer value"},
        {u"类型", false, 0, "'\xC0\xE0\xD0\xCD' is not a valid integer value"},
    };
    // The case's index becomes the row's ID, so ORDER BY ID returns the rows in step with the
    // list.
    for (std::size_t i = 0; i < cases.size(); ++i)
        Run(u"INSERT INTO T VALUES (" + Utf16(std::to_string(i)) + u", '" + cases[i].stored + u"')");

    ado::TADOQuery query;
    Bind(query, {"SELECT VALUE FROM T ORDER BY ID"});
    query.Open();
    // The walk goes on after a failed read: a value that is not a number spoils only its own
    // field, and Next still reaches the following row.
    for (std::size_t i = 0; i < cases.size(); ++i, query.Next()) {
        ASSERT_FALSE(query.Eof()) << "row " << i;
        const Case& c = cases[i];
        // None of the valid cases expects -1, so a read that never stored its result would show.
        int value = -1;
        auto error = DatabaseError([&] { value = query.FieldAsInteger("VALUE"); });
        if (c.valid) {
            EXPECT_FALSE(error) << "row " << i << ": " << error.value_or("");
            EXPECT_EQ(value, c.value) << "row " << i;
        } else {
            ASSERT_TRUE(error) << "row " << i << " read as " << value;
            // The whole message is compared, including the quoted value, which appears in GBK like
            // any other field text.
            EXPECT_EQ(*error, c.message) << "row " << i;
        }
    }
}

TEST_F(AdoQueryTest, FailuresCarryAClearMessage) {
    CreateChannelTable();
    Run(u"INSERT INTO TVELMORA_INTERFACE VALUES (1, 10, 'x')");
    struct Case {
        const char* what;
        std::vector<std::string> sql;
        // Null means that Open itself is expected to fail. Otherwise the error comes from reading
        // this field.
        const char* field;        // read after a successful Open, or null
        std::string messagePart;  // the error must contain this
    };
    // The blank statement joins to two spaces and a line break. It must be refused like the empty
    // one, not sent to the driver.
    const std::vector<Case> cases = {
        {"missing column", {"SELECT ID FROM TVELMORA_INTERFACE"}, "CHANNEL_NAME", "Field 'CHANNEL_NAME' not found"},
        {"missing table", {"SELECT ID FROM NO_SUCH_TABLE"}, nullptr, "no such table"},
        {"bad statement", {"SELEKT 1"}, nullptr, "syntax error"},
        {"empty statement", {}, nullptr, "no SQL statement"},
        {"blank statement", {"  ", ""}, nullptr, "no SQL statement"},
    };
    for (const Case& c : cases) {
        ado::TADOQuery query;
        Bind(query, c.sql);
        auto error = DatabaseError([&] {
            query.Open();
            if (c.field) query.FieldAsInteger(c.field);
        });
        ASSERT_TRUE(error) << c.what;
        EXPECT_NE(error->find(c.messagePart), std::string::npos) << c.what << ": " << *error;
        // Only a failed Open has to leave the query inactive. With a missing column the query has
        // opened and the field read is what fails, so its state is not checked.
        if (!c.field) {
            EXPECT_FALSE(query.Active()) << c.what;
        }
    }
}

// The channel table is deliberately not created here. The message must carry the driver's reason
// and the table's name together.
TEST_F(AdoQueryTest, MissingTableMessageNamesTheTable) {
    ado::TADOQuery query;
    Bind(query, {"SELECT ID FROM TVELMORA_INTERFACE"});
    auto error = DatabaseError([&] { query.Open(); });
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("no such table"), std::string::npos) << *error;
    EXPECT_NE(error->find("TVELMORA_INTERFACE"), std::string::npos) << *error;
}

// Needs no database, since the missing connection must be noticed before anything is sent. Eof is
// true afterwards, so a loop that runs until Eof would not start.
TEST(AdoQuery, UnboundQueryFailsOnOpen) {
    ado::TADOQuery query;
    query.AddSQL("SELECT 1");
    auto error = DatabaseError([&] { query.Open(); });
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("Missing connection"), std::string::npos) << *error;
    EXPECT_FALSE(query.Active());
    EXPECT_TRUE(query.Eof());
}

// Each call must fail instead of returning 0 or empty text, which would look like a NULL field.
// Next fails here too, although on an open query at its end it does nothing.
TEST(AdoQuery, ReadingAClosedQueryFails) {
    ado::TADOQuery query;
    for (auto read : std::vector<std::function<void()>>{
             [&] { query.FieldAsInteger("ID"); },
             [&] { query.FieldAsString("NAME"); },
             [&] { query.Next(); },
         }) {
        auto error = DatabaseError(read);
        ASSERT_TRUE(error);
        EXPECT_NE(error->find("not open"), std::string::npos) << *error;
    }
}

// With no rows a reading loop asks for no field, so the lack of ID, KIND and NAME causes no error.
TEST_F(AdoQueryTest, EmptyTableWithoutTheColumnsIsAtEofAtOnce) {
    Run(u"CREATE TABLE TVELMORA_INTERFACE (SOMETHING_ELSE TEXT)");
    ado::TADOQuery query;
    Bind(query, {"SELECT *", "FROM TVELMORA_INTERFACE"});
    auto error = DatabaseError([&] {
        query.Open();
        EXPECT_TRUE(query.Active());
        EXPECT_TRUE(query.Eof());
        query.Next();
        EXPECT_TRUE(query.Eof());
    });
    // The message is built only when the check fails, so error is dereferenced only when it holds
    // a value.
    EXPECT_FALSE(error) << *error;
}

// A DELETE gives no result set to fetch from. Open still counts as successful and leaves the query
// active but at its end.
TEST_F(AdoQueryTest, StatementWithoutResultLeavesQueryAtEof) {
    CreateChannelTable();
    ado::TADOQuery query;
    Bind(query, {"DELETE FROM TVELMORA_INTERFACE"});
    query.Open();
    EXPECT_TRUE(query.Active());
    EXPECT_TRUE(query.Eof());
}

// A line break goes between lines, not after the last one, and empty lines count: "a", "" and "b"
// give two breaks in a row, while an empty first line gives a leading break.
TEST(AdoQuery, StatementLinesAreJoinedLikeAListOfLines) {
    struct Case {
        std::vector<std::string> lines;
        std::string sql;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{"SELECT 1"}, "SELECT 1"},
        {{"SELECT ID", "FROM T"}, "SELECT ID\r\nFROM T"},
        {{"", "SELECT 1"}, "\r\nSELECT 1"},
        {{"SELECT 1", ""}, "SELECT 1\r\n"},
        {{"a", "", "b"}, "a\r\n\r\nb"},
    };
    for (const Case& c : cases) {
        ado::TADOQuery query;
        // Without this text the case with no lines could not show that ClearSQL empties the
        // statement.
        query.AddSQL("stale text");
        query.ClearSQL();
        for (const std::string& line : c.lines) query.AddSQL(line);
        EXPECT_EQ(query.SQL(), c.sql);
    }
}

}  // namespace
