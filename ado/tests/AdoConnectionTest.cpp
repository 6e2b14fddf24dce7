// The host's connection: the library opens it when needed, counts its
// queries on it, never closes or replaces it, and keeps passwords out of
// every message.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ado/AdoQuery.h"
#include "ado/EnsureConnected.h"
#include "ado/OdbcHandle.h"
#include "hostkit/HostDatabase.h"

namespace {

using hostdb::DatabaseError;
using hostdb::Utf16;

// Each step acts on the state the earlier ones left, so their order matters. Binding to a
// connection adds one to its count, and unbinding, moving away or destroying a bound query takes
// one off. When q1 moves, a drops from 2 to 1 and b rises from 0 to 1.
TEST(AdoConnection, QueriesCountThemselvesWhileBound) {
    std::u16string text = u"DSN=unused";
    // The record keeps a pointer to this text, so the string must outlive both records and stay
    // unchanged.
    TADOConnection a{text.c_str(), nullptr, nullptr, 0, 0};
    TADOConnection b{text.c_str(), nullptr, nullptr, 0, 0};
    // Declared after the connections so that they are destroyed first: a query that is still bound
    // lowers its connection's count as it goes.
    std::unique_ptr<ado::TADOQuery> q1, q2;

    struct Step {
        const char* what;
        std::function<void()> action;
        int countA;
        int countB;
    };
    // Binding to the same connection twice must leave its count at 1, and a query destroyed after
    // unbinding must not be taken off a second time.
    const std::vector<Step> steps = {
        {"q1 created", [&] { q1 = std::make_unique<ado::TADOQuery>(); }, 0, 0},
        {"q1 bound to a", [&] { q1->SetConnection(&a); }, 1, 0},
        {"q1 bound to a again", [&] { q1->SetConnection(&a); }, 1, 0},
        {"q2 bound to a", [&] { q2 = std::make_unique<ado::TADOQuery>(); q2->SetConnection(&a); }, 2, 0},
        {"q1 moved to b", [&] { q1->SetConnection(&b); }, 1, 1},
        {"q2 unbound", [&] { q2->SetConnection(nullptr); }, 0, 1},
        {"q2 destroyed unbound", [&] { q2.reset(); }, 0, 1},
        {"q1 destroyed while bound", [&] { q1.reset(); }, 0, 0},
    };
    for (const Step& step : steps) {
        step.action();
        EXPECT_EQ(a.DataSetCount, step.countA) << step.what;
        EXPECT_EQ(b.DataSetCount, step.countB) << step.what;
    }
    // Counting never opens anything.
    EXPECT_EQ(a.Connected, 0);
    EXPECT_EQ(a.Connection, nullptr);
}

// Every test gets its own folder and database file with two rows. One name is Chinese and one is
// ASCII, so each read also exercises the conversion to GBK.
class AdoConnectionTest : public ::testing::Test {
protected:
    AdoConnectionTest()
        : databasePath_(folder_.DriverPath("host.db")),
          connectionString_(hostdb::SqliteConnectionString(databasePath_)) {
        // This setup object ends with the constructor, so it is gone before a test opens its own
        // connection or takes the file's bytes.
        hostdb::TestDatabase database(connectionString_);
        database.Execute(u"CREATE TABLE TVELMORA_INTERFACE (ID INTEGER, KIND INTEGER, NAME TEXT)");
        database.Execute(u"INSERT INTO TVELMORA_INTERFACE VALUES (1, 4, '短信')");
        database.Execute(u"INSERT INTO TVELMORA_INTERFACE VALUES (2, 5, 'SMTP')");
    }

    // Opens the connection on demand through the query. The query is destroyed on return, so the
    // connection's DataSetCount is back to its earlier value when the caller looks at it.
    static std::vector<std::string> ReadNames(TADOConnection& connection) {
        ado::TADOQuery query;
        query.SetConnection(&connection);
        query.AddSQL("SELECT NAME FROM TVELMORA_INTERFACE ORDER BY ID");
        query.Open();
        std::vector<std::string> names;
        for (; !query.Eof(); query.Next()) names.push_back(query.FieldAsString("NAME"));
        return names;
    }

    // The order of these members matters: the path is made from the folder, and the connection
    // string from the path.
    hostdb::TempFolder folder_;
    std::string databasePath_;
    std::u16string connectionString_;
};

const std::vector<std::string> kNames = {"\xB6\xCC\xD0\xC5", "SMTP"};  // 短信 in GBK

TEST_F(AdoConnectionTest, OpensTheHostsConnectionAndLeavesItOpen) {
    hostdb::HostConnection host(connectionString_);
    TADOConnection& record = host.Record();
    // Kept as a pointer, not as a copy of the text, so the later comparison also catches a string
    // replaced by an equal one.
    const char16_t* const hostString = record.ConnectionString;

    EXPECT_EQ(ReadNames(record), kNames);
    ASSERT_NE(record.Connected, 0);
    ASSERT_NE(record.Environment, nullptr);
    ASSERT_NE(record.Connection, nullptr);
    // Equal handles after the second read show that the library neither reconnected nor swapped
    // them.
    void* const environment = record.Environment;
    void* const connection = record.Connection;
    EXPECT_EQ(record.DataSetCount, 0);
    EXPECT_EQ(record.ConnectionString, hostString);

    // A later query runs on the very same handles.
    EXPECT_EQ(ReadNames(record), kNames);
    EXPECT_EQ(record.Environment, environment);
    EXPECT_EQ(record.Connection, connection);
    EXPECT_NE(record.Connected, 0);

    // The query is gone and the connection still works for the host.
    ado::StatementHandle statement;
    ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, record.Connection, statement.put()), SQL_SUCCESS);
    // SQL_NTS makes the driver look for the terminating null, which u16string keeps after its last
    // character.
    std::u16string sql = u"SELECT COUNT(*) FROM TVELMORA_INTERFACE";
    EXPECT_TRUE(ado::Succeeded(SQLExecDirectW(statement.get(), ado::AsSqlText(&sql[0]), SQL_NTS)));
    EXPECT_TRUE(ado::Succeeded(SQLFetch(statement.get())));
}

TEST_F(AdoConnectionTest, UsesAConnectionTheHostOpenedItself) {
    // The host opened the connection; its string would not connect at all,
    // so a reconnect by the library would show as a failure.
    hostdb::HostConnection host(u"Driver=/nonexistent/libnothing.so");
    TADOConnection& record = host.Record();
    ado::EnvironmentHandle environment;
    ado::ConnectionHandle connection;
    ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, environment.put()), SQL_SUCCESS);
    // The ODBC version must be set before a connection handle is allocated; otherwise the driver
    // manager refuses the allocation with a sequence error.
    SQLSetEnvAttr(environment.get(), SQL_ATTR_ODBC_VERSION,
                  reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(SQL_OV_ODBC3)), 0);
    ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_DBC, environment.get(), connection.put()), SQL_SUCCESS);
    std::u16string text = connectionString_;
    ASSERT_TRUE(ado::Succeeded(SQLDriverConnectW(connection.get(), nullptr, ado::AsSqlText(&text[0]),
                                                 SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)));
    // The record takes over both handles here. Without release() the local wrappers would free
    // them at the end of the test while the record still pointed to them.
    record.Environment = environment.release();
    record.Connection = connection.release();
    // Marks the record as open. The library then has to use the handles as they are and must not
    // try the string.
    record.Connected = 1;
    void* const env = record.Environment;
    void* const dbc = record.Connection;

    EXPECT_EQ(ReadNames(record), kNames);
    EXPECT_EQ(record.Environment, env);
    EXPECT_EQ(record.Connection, dbc);
    EXPECT_EQ(record.Connected, 1);
}

TEST_F(AdoConnectionTest, ReadingLeavesTheDatabaseFileAsItWas) {
    const auto before = hostdb::ReadFileBytes(folder_.HostPath("host.db"));
    // Guards the comparisons below, which would prove nothing if both sides were empty.
    ASSERT_FALSE(before.empty());
    {
        // The inner block ends the host connection before the last comparison, so changes written
        // only on closing are caught too.
        hostdb::HostConnection host(connectionString_);
        EXPECT_EQ(ReadNames(host.Record()), kNames);
        EXPECT_EQ(ReadNames(host.Record()), kNames);
        EXPECT_TRUE(hostdb::ReadFileBytes(folder_.HostPath("host.db")) == before) << "while open";
    }
    EXPECT_TRUE(hostdb::ReadFileBytes(folder_.HostPath("host.db")) == before) << "after the host closed it";
}

TEST_F(AdoConnectionTest, FailedConnectionsNeverShowThePassword) {
    const std::string missingFolder = folder_.DriverPath("no-such-folder/secret.db");
    struct Case {
        const char* what;
        std::u16string connectionString;
    };
    // The word "secret" stands in a different place in each string: as a plain or braced password,
    // in a driver path, in a database path or as a data source name. One search of the message
    // therefore covers every case.
    const std::vector<Case> cases = {
        {"driver missing", u"Driver=/nonexistent/libnothing.so;UID=admin;PWD=secret"},
        // The driver manager echoes the driver's path in its message.
        {"driver path holds the password", u"Driver=/nonexistent/secret.so;PWD=secret"},
        {"braced password", u"Driver={/nonexistent/secret;x.so};PWD={secret;x}"},
        {"database cannot be created",
         Utf16("Driver=" VELMORA_SQLITE_ODBC_DRIVER ";Database=" + missingFolder + ";PWD=secret")},
        {"unknown data source", u"DSN=secret;PWD=secret"},
    };
    for (const Case& c : cases) {
        // Each string fails once in a direct call and once through a query's Open, since either
        // route could build its own message. Every pass has a fresh host record.
        for (bool throughQuery : {false, true}) {
            hostdb::HostConnection host(c.connectionString);
            TADOConnection& record = host.Record();
            ado::TADOQuery query;
            auto error = DatabaseError([&] {
                if (throughQuery) {
                    query.SetConnection(&record);
                    query.AddSQL("SELECT 1");
                    query.Open();
                } else {
                    ado::EnsureConnected(record);
                }
            });
            ASSERT_TRUE(error) << c.what;
            // An empty message would pass the search for the password without showing anything, so
            // there must be some text.
            EXPECT_FALSE(error->empty()) << c.what;
            EXPECT_EQ(error->find("secret"), std::string::npos) << c.what << ": " << *error;
            // A failed attempt must leave the record as it was before: not connected and with no
            // half-made handles for the host to find.
            EXPECT_EQ(record.Connected, 0) << c.what;
            EXPECT_EQ(record.Environment, nullptr) << c.what;
            EXPECT_EQ(record.Connection, nullptr) << c.what;
            EXPECT_FALSE(query.Active()) << c.what;
        }
    }
}

TEST(AdoConnection, MissingConnectionStringFailsClearly) {
    // Null and empty text must fail alike. The cast gives both list elements the same pointer
    // type, which a bare nullptr would not.
    for (const char16_t* text : {static_cast<const char16_t*>(nullptr), u""}) {
        TADOConnection record{text, nullptr, nullptr, 0, 0};
        auto error = DatabaseError([&] { ado::EnsureConnected(record); });
        ASSERT_TRUE(error);
        EXPECT_NE(error->find("connection string"), std::string::npos) << *error;
        EXPECT_EQ(record.Connected, 0);
    }
}

}  // namespace
