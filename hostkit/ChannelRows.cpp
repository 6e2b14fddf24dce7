/*
 * Creates the channel table in the given database and fills it with one insert statement per row,
 * in order.
 */
#include "hostkit/ChannelRows.h"

#include "base/Text.h"

namespace hostdb {

void CreateChannels(TestDatabase& database, const std::vector<ChannelRow>& rows) {
    database.Execute(
        u"create table TVELMORA_INTERFACE (l_interface integer, c_interfacename varchar(50), c_memo text)");
    // kind and name go into the statement as written, so a text value must bring its own quotes.
    for (const ChannelRow& row : rows)
        database.Execute(vcl::Utf8ToWide("insert into TVELMORA_INTERFACE (l_interface, c_interfacename) values (" +
                                         row.kind + ", " + row.name + ")"));
}

}  // namespace hostdb
