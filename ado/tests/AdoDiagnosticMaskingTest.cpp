// A driver that repeats its connection string in a diagnostic, at any step
// after connecting, never puts the password into a message; and the test
// driver that does so reads columns like any other driver in both of its
// SQLGetData modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ado/AdoQuery.h"
#include "hostkit/HostDatabase.h"

namespace {

using hostdb::DatabaseError;
using hostdb::Utf16;

std::u16string EchoConnection(const std::string& attributes) {
    return Utf16("Driver=" VELMORA_ECHO_ODBC_DRIVER ";UID=admin;" + attributes);
}

struct Walk {
    std::vector<std::string> rows;  // "kind name" of each row read in full
    std::optional<std::string> error;
};

// Reads the channel table as the dialog's fill does.
Walk ReadChannels(TADOConnection& connection) {
    Walk walk;
    ado::TADOQuery query;
    query.SetConnection(&connection);
    query.AddSQL("select *from TVELMORA_INTERFACE order by l_interface");
    walk.error = DatabaseError([&] {
        query.Open();
        while (!query.Eof()) {
            int kind = query.FieldAsInteger("l_interface");
            std::string name = query.FieldAsString("c_interfacename");
            walk.rows.push_back(std::to_string(kind) + " " + name);
            query.Next();
        }
    });
    return walk;
}

TEST(AdoDiagnosticMasking, NoStepShowsThePassword) {
    struct Case {
        const char* step;        // where the driver fails
        int failRow;
        std::string password;    // as written in the connection string
        std::string secret;      // the text that must not show
        std::string masked;      // what shows in its place
        std::size_t rowsBefore;  // rows read in full before the failure
    };
    const std::vector<Case> cases = {
        {"allocate", 1, "Sekr3t", "Sekr3t", "PWD=***", 0},
        {"execute", 1, "Sekr3t", "Sekr3t", "PWD=***", 0},
        {"execute", 1, "{Sek;r3t}", "Sek;r3t", "PWD={***}", 0},
        {"count", 1, "Sekr3t", "Sekr3t", "PWD=***", 0},
        {"describe", 1, "Sekr3t", "Sekr3t", "PWD=***", 0},
        {"fetch", 1, "Sekr3t", "Sekr3t", "PWD=***", 0},
        {"fetch", 3, "Sekr3t", "Sekr3t", "PWD=***", 2},
        {"getdata", 1, "Sekr3t", "Sekr3t", "PWD=***", 0},
        {"getdata", 2, "Sekr3t", "Sekr3t", "PWD=***", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " at row " + std::to_string(c.failRow) + ", PWD=" + c.password);
        hostdb::HostConnection host(EchoConnection("PWD=" + c.password + ";Fail=" + c.step +
                                                   ";FailRow=" + std::to_string(c.failRow) + ";Rows=4"));
        Walk walk = ReadChannels(host.Record());
        ASSERT_TRUE(walk.error);
        // The driver's own diagnostic, with the rest of the string intact.
        EXPECT_NE(walk.error->find(std::string("[EchoDriver]") + c.step + " failed"), std::string::npos)
            << *walk.error;
        EXPECT_NE(walk.error->find("UID=admin;" + c.masked + ";Fail="), std::string::npos) << *walk.error;
        EXPECT_EQ(walk.error->find(c.secret), std::string::npos) << *walk.error;
        EXPECT_EQ(walk.rows.size(), c.rowsBefore);
        EXPECT_NE(host.Record().Connected, 0);  // it failed after connecting
    }
}

TEST(AdoDiagnosticMasking, TheDriverServesItsRowsWhenNothingFails) {
    for (const char* order : {"any", "forward"}) {
        SCOPED_TRACE(order);
        hostdb::HostConnection host(EchoConnection(std::string("PWD=Sekr3t;Rows=3;Order=") + order));
        Walk walk = ReadChannels(host.Record());
        EXPECT_FALSE(walk.error) << *walk.error;
        EXPECT_EQ(walk.rows, (std::vector<std::string>{"1 Echo 1", "2 Echo 2", "3 Echo 3"}));
    }
}

// What was read on a row belongs to that row only: after a failed fetch no
// value of the row before is handed out as the current one, and a field whose
// read failed fails again rather than giving what the driver has left.
TEST(AdoEchoDriverFailures, NoValueOutlivesItsRow) {
    struct Case {
        const char* step;
        std::string again;  // the message of a second read of the name on the failed row
    };
    const std::vector<Case> cases = {
        {"fetch", "Cannot read field 'c_interfacename': the row could not be fetched"},
        {"getdata", "[EchoDriver]getdata failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        hostdb::HostConnection host(EchoConnection(std::string("Rows=3;FailRow=2;Order=any;Fail=") + c.step));
        ado::TADOQuery query;
        query.SetConnection(&host.Record());
        query.AddSQL("select *from TVELMORA_INTERFACE order by l_interface");
        query.Open();
        EXPECT_EQ(query.FieldAsString("c_interfacename"), "Echo 1");
        auto first = DatabaseError([&] {
            query.Next();
            query.FieldAsString("c_interfacename");
        });
        ASSERT_TRUE(first);
        EXPECT_NE(first->find(std::string("[EchoDriver]") + c.step + " failed"), std::string::npos) << *first;
        EXPECT_FALSE(query.Eof());
        auto again = DatabaseError([&] { query.FieldAsString("c_interfacename"); });
        ASSERT_TRUE(again);
        EXPECT_NE(again->find(c.again), std::string::npos) << *again;
    }
}

// The test driver refuses to go back to an earlier column in its forward
// mode, as strict drivers do.
TEST(AdoEchoDriverOrder, ColumnsAskedInAnyOrderGiveTheirValues) {
    const std::vector<std::vector<std::string>> orders = {
        {"l_interface", "c_interfacename", "c_memo"},
        {"c_memo", "c_interfacename", "l_interface"},
        {"c_interfacename", "l_interface", "c_interfacename", "l_interface"},
        {"c_memo"},
    };
    auto expected = [](const std::string& column, int row) {
        const std::string r = std::to_string(row);
        return column == "l_interface" ? r : column == "c_interfacename" ? "Echo " + r : "memo " + r;
    };
    for (const char* mode : {"any", "forward"}) {
        for (std::size_t o = 0; o < orders.size(); ++o) {
            SCOPED_TRACE(std::string(mode) + ", order " + std::to_string(o));
            hostdb::HostConnection host(EchoConnection(std::string("Rows=2;Order=") + mode));
            ado::TADOQuery query;
            query.SetConnection(&host.Record());
            query.AddSQL("select *from TVELMORA_INTERFACE order by l_interface");
            auto error = DatabaseError([&] {
                query.Open();
                int row = 1;
                for (; !query.Eof(); query.Next(), ++row)
                    for (const std::string& column : orders[o])
                        EXPECT_EQ(query.FieldAsString(column), expected(column, row)) << column << ", row " << row;
                EXPECT_EQ(row, 3);
            });
            EXPECT_FALSE(error) << *error;
        }
    }
}

}  // namespace
