#include "ado/FieldReader.h"

#include "ado/RowReadCalls.h"
#include "ado/OdbcDiagnostics.h"

namespace ado {
namespace {

// One call never offers more than this many units, so that a wrong length
// from a driver cannot ask for an absurd buffer; larger values take more calls.
constexpr std::size_t kLargestOfferUnits = std::size_t{1} << 24;

std::size_t Units(SQLLEN bytes) { return bytes > 0 ? static_cast<std::size_t>(bytes) / sizeof(SQLWCHAR) : 0; }

struct Chunk {
    SQLRETURN rc;
    SQLLEN indicator;
    bool truncated;  // the buffer was filled and more of the value follows
};

// One SQLGetData call offering `units` units at `buffer`.
Chunk GetChunk(SQLHSTMT statement, SQLUSMALLINT column, SQLWCHAR* buffer, std::size_t units,
               const Secrets& secrets) {
    Chunk chunk{SQL_SUCCESS, 0, false};
    const SQLLEN bytes = static_cast<SQLLEN>(units * sizeof(SQLWCHAR));
    chunk.rc = CurrentRowReadCalls().getData(statement, column, SQL_C_WCHAR, buffer, bytes, &chunk.indicator);
    if (chunk.rc == SQL_NO_DATA) return chunk;
    CheckOdbc(chunk.rc, SQL_HANDLE_STMT, statement, "Reading a field", secrets);
    // The driver reports a truncated value with SQL_SUCCESS_WITH_INFO and a
    // length it does not know or that does not fit; a length it knows is
    // what was left of the value before this call.
    chunk.truncated = chunk.rc == SQL_SUCCESS_WITH_INFO && chunk.indicator != SQL_NULL_DATA &&
                      (chunk.indicator == SQL_NO_TOTAL || chunk.indicator >= bytes);
    return chunk;
}

// Units of text that a call which was not truncated delivered.
std::size_t Delivered(const Chunk& chunk, std::size_t offered) {
    std::size_t units = Units(chunk.indicator);
    return units < offered - 1 ? units : offered - 1;
}

}  // namespace

void ReadField(SQLHSTMT statement, SQLUSMALLINT column, const Secrets& secrets, FieldValue& field) {
    field.isNull = true;
    field.text.clear();

    // Most values fit the first call; it reads into the stack, so that the
    // field's storage is not filled before each row.
    SQLWCHAR first[kFieldChunkUnits];
    Chunk chunk = GetChunk(statement, column, first, kFieldChunkUnits, secrets);
    if (chunk.rc == SQL_NO_DATA || chunk.indicator == SQL_NULL_DATA) return;
    field.isNull = false;
    if (!chunk.truncated) {
        field.text.assign(reinterpret_cast<const char16_t*>(first), Delivered(chunk, kFieldChunkUnits));
        return;
    }
    std::size_t length = kFieldChunkUnits - 1;
    field.text.assign(reinterpret_cast<const char16_t*>(first), length);

    // The rest in one call when the driver told its length (some drivers
    // spend time on the whole value at every call), else in offers that
    // double each time.
    std::size_t offer = kFieldChunkUnits;
    for (;;) {
        std::size_t next = chunk.indicator == SQL_NO_TOTAL ? 2 * offer : Units(chunk.indicator) - (offer - 1) + 1;
        if (next < kFieldChunkUnits) next = kFieldChunkUnits;
        offer = next < kLargestOfferUnits ? next : kLargestOfferUnits;

        field.text.resize(length + offer);
        chunk = GetChunk(statement, column, AsSqlText(&field.text[length]), offer, secrets);
        if (chunk.rc == SQL_NO_DATA || chunk.indicator == SQL_NULL_DATA) break;
        if (!chunk.truncated) {
            length += Delivered(chunk, offer);
            break;
        }
        length += offer - 1;
    }
    field.text.resize(length);
}

}  // namespace ado
