#include "bench/ChannelTable.h"

#include "ado/AdoQuery.h"
#include "ado/EnsureConnected.h"
#include "base/Text.h"

namespace bench {

const char16_t kChannelSelect[] = u"select *from TVELMORA_INTERFACE order by l_interface";

namespace {

const char* FileStem(LargeValue large) {
    switch (large) {
    case LargeValue::UnusedColumn: return "unused-column";
    case LargeValue::DisplayName: return "display-name";
    case LargeValue::None: break;
    }
    return "plain";
}

// kLargeValueBytes of 'x': the hex digits of a zero blob half as long.
std::string LargeText() {
    return "replace(hex(zeroblob(" + std::to_string(kLargeValueBytes / 2) + ")), '0', 'x')";
}

}  // namespace

// Row n (1-based) has kind (n % 8) - 1, so every kind from -1 to 6 occurs,
// and the name "通道 n": GBK text in the list, as a host has it. The large
// row comes last (kind 7), so that the plain rows are listed as without it.
std::string CreateChannelTable(const hostdb::TempFolder& folder, int rows, LargeValue large) {
    const std::string path =
        folder.DriverPath(std::string("channels-") + FileStem(large) + "-" + std::to_string(rows) + ".db");
    hostdb::TestDatabase db(hostdb::SqliteConnectionString(path));
    const bool noteColumn = large == LargeValue::UnusedColumn;
    db.Execute(vcl::Utf8ToWide(std::string("create table TVELMORA_INTERFACE (l_interface integer, "
                                           "c_interfacename varchar(50)") +
                               (noteColumn ? ", c_note text)" : ")")));
    db.Execute(vcl::Utf8ToWide(
        "insert into TVELMORA_INTERFACE (l_interface, c_interfacename) "
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
        std::to_string(rows) + ") select (i % 8) - 1, '通道 ' || i from n"));
    if (large == LargeValue::UnusedColumn)
        db.Execute(vcl::Utf8ToWide("insert into TVELMORA_INTERFACE values (7, '大备注', " + LargeText() + ")"));
    if (large == LargeValue::DisplayName)
        db.Execute(vcl::Utf8ToWide("insert into TVELMORA_INTERFACE values (7, " + LargeText() + ")"));
    return path;
}

ChannelTable::ChannelTable(const std::string& driverPath, int rows) : driverPath_(driverPath), rows_(rows) {
    connection_ = std::make_unique<hostdb::HostConnection>(hostdb::SqliteConnectionString(driverPath));
    ado::EnsureConnected(connection_->Record());
}

}  // namespace bench
