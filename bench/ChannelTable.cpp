#include "bench/ChannelTable.h"

#include "ado/AdoQuery.h"
#include "ado/EnsureConnected.h"
#include "base/Text.h"

namespace bench {

const char16_t kChannelSelect[] = u"select *from TVELMORA_INTERFACE order by l_interface";

// Row n (1-based) has kind (n % 8) - 1, so every kind from -1 to 6 occurs,
// and the name "通道 n": GBK text in the list, as a host has it.
ChannelTable::ChannelTable(const hostdb::TempFolder& folder, int rows) : rows_(rows) {
    const std::string path = folder.DriverPath("channels-" + std::to_string(rows) + ".db");
    hostdb::TestDatabase db(hostdb::SqliteConnectionString(path));
    db.Execute(u"create table TVELMORA_INTERFACE (l_interface integer, c_interfacename varchar(50))");
    db.Execute(vcl::Utf8ToWide(
        "insert into TVELMORA_INTERFACE (l_interface, c_interfacename) "
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
        std::to_string(rows) + ") select (i % 8) - 1, '通道 ' || i from n"));
    connection_ = std::make_unique<hostdb::HostConnection>(hostdb::SqliteConnectionString(path));
    ado::EnsureConnected(connection_->Record());
}

}  // namespace bench
