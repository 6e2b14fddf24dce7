// The host's channel table TVELMORA_INTERFACE, built from rows of SQL
// literals, for the tests and the demo.
#pragma once

#include <string>
#include <vector>

#include "hostkit/HostDatabase.h"

namespace hostdb {

// One channel as SQL literals in UTF-8 source text: kind "1", "2.5" or
// "NULL"; name "'普通通道'" or "NULL".
struct ChannelRow {
    std::string kind;
    std::string name;
};

// Creates the table (l_interface integer, c_interfacename varchar(50),
// c_memo text) and inserts the rows in order, c_memo left NULL: a column
// that "select *" brings and the dialog does not read.
void CreateChannels(TestDatabase& database, const std::vector<ChannelRow>& rows);

}  // namespace hostdb
