#include "ado/FieldReader.h"

#include "ado/OdbcDiagnostics.h"

namespace ado {

FieldValue ReadField(SQLHSTMT statement, SQLUSMALLINT column) {
    FieldValue field;
    SQLWCHAR chunk[kFieldChunkUnits];
    const SQLLEN chunkBytes = static_cast<SQLLEN>(sizeof chunk);
    const std::size_t chunkText = kFieldChunkUnits - 1;  // one unit goes to the terminator
    for (;;) {
        SQLLEN indicator = 0;
        SQLRETURN rc = SQLGetData(statement, column, SQL_C_WCHAR, chunk, chunkBytes, &indicator);
        if (rc == SQL_NO_DATA) break;  // the whole value has been read
        CheckOdbc(rc, SQL_HANDLE_STMT, statement, "Reading a field");
        if (indicator == SQL_NULL_DATA) {
            field.isNull = true;
            field.text.clear();
            break;
        }
        field.isNull = false;
        // A truncated chunk holds chunkText units and the rest follows on the
        // next call; the driver reports that with SQL_SUCCESS_WITH_INFO and a
        // length it does not know or that does not fit.
        const bool truncated = rc == SQL_SUCCESS_WITH_INFO &&
                               (indicator == SQL_NO_TOTAL || indicator >= chunkBytes);
        if (truncated) {
            field.text += FromSqlText(chunk, chunkText);
            continue;
        }
        std::size_t units = indicator > 0 ? static_cast<std::size_t>(indicator) / sizeof(SQLWCHAR) : 0;
        if (units > chunkText) units = chunkText;
        field.text += FromSqlText(chunk, units);
        break;
    }
    return field;
}

}  // namespace ado
