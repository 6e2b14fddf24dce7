// The floor's fetch: the dialog's statement run straight through ODBC on the
// host's connection, both columns of every row read with SQLGetData as UTF-16,
// the name converted to code page 936 and kept in one item per row.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ado/OdbcApi.h"

namespace bench {

struct FetchedChannel {
    int kind;
    std::string name;  // code page 936
};

// Throws std::runtime_error on a driver failure.
std::vector<FetchedChannel> FetchChannels(SQLHDBC connection);

}  // namespace bench
