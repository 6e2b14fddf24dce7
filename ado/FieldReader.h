// Reads the columns of the row a statement stands on, as UTF-16 text.
#pragma once

#include <cstddef>
#include <string>

#include "ado/OdbcApi.h"

namespace ado {

// One column's value of the current row.
struct FieldValue {
    bool isNull = true;
    std::u16string text;
};

// SQLGetData is called with a buffer of this many UTF-16 units (terminator
// included) and again until a longer value has arrived in full.
constexpr std::size_t kFieldChunkUnits = 256;

// Reads column `column` (1-based) of the current row. Each column can be read
// once per fetch, in order. Throws vcl::EDatabaseError on a driver failure.
FieldValue ReadField(SQLHSTMT statement, SQLUSMALLINT column);

}  // namespace ado
