// The driver calls that walking a result's rows and reading their fields go
// through. They sit in a table so that tests can count the reads and stand
// in for a driver that hands out columns in ascending order only; the
// library itself never changes it.
#pragma once

#include "ado/OdbcApi.h"

namespace ado {

struct RowReadCalls {
    decltype(&::SQLFetch) fetch;
    decltype(&::SQLGetData) getData;
    decltype(&::SQLGetInfoW) getInfo;
};

// The table in use; it starts with the driver manager's own functions.
RowReadCalls& CurrentRowReadCalls();

}  // namespace ado
