// Reads one column of the row a statement stands on, as UTF-16 text.
#pragma once

#include <cstddef>
#include <string>

#include "ado/ConnectionSecrets.h"
#include "ado/OdbcApi.h"

namespace ado {

// One column's value of the current row.
struct FieldValue {
    bool isNull = true;
    std::u16string text;
};

// The first SQLGetData call offers this many UTF-16 units (terminator
// included). A longer value is then read in one more call when the driver
// tells its length, or else in chunks that double each time.
constexpr std::size_t kFieldChunkUnits = 256;

// Reads column `column` (1-based) of the current row into `field`, reusing
// its storage; a value can be read once per fetch. Throws
// vcl::EDatabaseError, with `secrets` masked, on a driver failure; `field`
// then holds no usable value.
void ReadField(SQLHSTMT statement, SQLUSMALLINT column, const Secrets& secrets, FieldValue& field);

}  // namespace ado
