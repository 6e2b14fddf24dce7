// A tiny ODBC driver for unixODBC, loaded by the data layer's tests through a
// DSN-less "Driver=<path of this module>;..." string. It connects with any
// string and serves a small channel table, and it can fail at one chosen
// step with a diagnostic that repeats the whole connection string, the way
// careless drivers do. Attributes of the connection string:
//   Fail=allocate|execute|count|describe|fetch|getdata   the step that fails
//   FailRow=n    the row whose fetch, or the first read of each field, fails
//                (default 1)
//   Rows=n       rows in the result (default 3)
//   Order=any|forward   whether SQLGetData may go back to an earlier column
//                       (forward: reported by SQL_GETDATA_EXTENSIONS and enforced)
// Row r holds l_interface = r, c_interfacename = "Echo r", c_memo = "memo r".
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cstring>
#include <string>

namespace {

using Text = std::basic_string<SQLWCHAR>;

Text Wide(const std::string& ascii) { return Text(ascii.begin(), ascii.end()); }

// Anything outside ASCII becomes a question mark, which is enough for matching attribute names and
// reading numbers.
std::string Ascii(const Text& text) {
    std::string out;
    for (SQLWCHAR c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// A handle holds one diagnostic at most, and a later failure replaces it.
struct Diagnostic {
    bool present = false;
    std::string state;
    Text message;
};

// Every handle starts with this, so a diagnostic can be found from any of them.
struct Handle {
    SQLSMALLINT kind;
    Diagnostic diagnostic;
    explicit Handle(SQLSMALLINT k) : kind(k) {}
    // SQLFreeHandle deletes through a Handle pointer, so the destructor must be virtual for the
    // derived strings to be released.
    virtual ~Handle() = default;
};

struct Environment : Handle {
    Environment() : Handle(SQL_HANDLE_ENV) {}
};

struct Connection : Handle {
    Connection() : Handle(SQL_HANDLE_DBC) {}
    // SQLDriverConnectW fills these fields from the string; the initial values stand for
    // attributes that are absent.
    Text connectionString;
    std::string fail;
    long failRow = 1;
    long rows = 3;
    bool anyOrder = false;
};

struct Statement : Handle {
    explicit Statement(Connection* c) : Handle(SQL_HANDLE_STMT), connection(c) {}
    // Not owned: the connection must outlive its statements, which read their settings through
    // this pointer on nearly every call.
    Connection* connection;
    bool executed = false;
    long row = 0;          // 1-based once fetched
    int lastColumn = 0;    // the column SQLGetData last read on this row
    std::size_t offset = 0;  // units of lastColumn handed out so far
    bool finished = false;   // lastColumn has been handed out in full
};

const char* const kColumns[] = {"l_interface", "c_interfacename", "c_memo"};
// Must match the number of names in kColumns, since the range checks before indexing rely on it.
constexpr int kColumnCount = 3;

// The failure diagnostic: the step, then the connection string, secrets and all.
SQLRETURN Fail(Handle* handle, Connection* connection, const std::string& step) {
    handle->diagnostic.present = true;
    handle->diagnostic.state = "HY000";
    handle->diagnostic.message =
        Wide("[Echo][EchoDriver]" + step + " failed; connected with ") + connection->connectionString;
    return SQL_ERROR;
}

// For misuse by the caller rather than a chosen failure: it takes a specific SQLSTATE and leaves
// the connection string out of the message.
SQLRETURN Refuse(Handle* handle, const char* state, const std::string& message) {
    handle->diagnostic.present = true;
    handle->diagnostic.state = state;
    handle->diagnostic.message = Wide("[Echo][EchoDriver]" + message);
    return SQL_ERROR;
}

// Calls that can fail start with this, so a diagnostic describes the latest of them. The two
// diagnostic readers do not clear, so the same record can be read repeatedly.
void Clear(Handle* handle) { handle->diagnostic = Diagnostic{}; }

// Splits at semicolons and returns the value of the first pair whose whole name equals key, with
// no trimming or case folding. In "Fail=fetch;FailRow=2" the key FailRow skips the first pair and
// returns 2. An absent attribute and an empty one both give empty text.
Text Attribute(const Text& text, const std::string& key) {
    std::size_t pos = 0;
    // A position equal to the size is still valid for substr, so a trailing semicolon just yields
    // one empty pair. The next position is then past the end and stops the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find(SQLWCHAR(';'), pos);
        if (end == Text::npos) end = text.size();
        Text pair = text.substr(pos, end - pos);
        std::size_t equals = pair.find(SQLWCHAR('='));
        if (equals != Text::npos && Ascii(pair.substr(0, equals)) == key) return pair.substr(equals + 1);
        pos = end + 1;
    }
    return Text();
}

// The text depends only on row and column, so SQLGetData can rebuild it on each call and continue
// at its saved offset. Callers check the column first; the default case is column 3.
Text ValueOf(const Statement& statement, int column) {
    const std::string row = std::to_string(statement.row);
    switch (column) {
        case 1: return Wide(row);
        case 2: return Wide("Echo " + row);
        default: return Wide("memo " + row);
    }
}

// A length other than SQL_NTS counts characters, not bytes, and the text then needs no terminator.
Text FromArgument(const SQLWCHAR* text, SQLINTEGER length) {
    if (!text) return Text();
    if (length == SQL_NTS) {
        length = 0;
        while (text[length]) ++length;
    }
    return Text(text, static_cast<std::size_t>(length));
}

// Copies text into a wide buffer of `capacity` characters; true when it fit.
bool CopyOut(const Text& text, SQLWCHAR* buffer, SQLSMALLINT capacity, SQLSMALLINT* length) {
    // Reports the full length even when the copy is cut, so the caller can see how much room the
    // text needs.
    if (length) *length = static_cast<SQLSMALLINT>(text.size());
    if (!buffer || capacity <= 0) return text.empty();
    // One character is kept for the terminator. A three-character text needs a capacity of 4; with
    // 3, two characters are copied and the result is false.
    std::size_t n = text.size() < static_cast<std::size_t>(capacity) ? text.size() : capacity - 1;
    std::memcpy(buffer, text.data(), n * sizeof(SQLWCHAR));
    buffer[n] = 0;
    return n == text.size();
}

}  // namespace

extern "C" {

SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT kind, SQLHANDLE input, SQLHANDLE* output) {
    switch (kind) {
        case SQL_HANDLE_ENV: *output = new Environment; return SQL_SUCCESS;
        case SQL_HANDLE_DBC: *output = new Connection; return SQL_SUCCESS;
        case SQL_HANDLE_STMT: {
            auto* connection = static_cast<Connection*>(input);
            // The diagnostic goes on the connection, because a failed allocation produces no
            // statement that could carry it.
            Clear(connection);
            if (connection->fail == "allocate") return Fail(connection, connection, "allocate");
            *output = new Statement(connection);
            return SQL_SUCCESS;
        }
        default: return SQL_ERROR;
    }
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT, SQLHANDLE handle) {
    // Works for all three kinds, since Handle is the single base of each and the destructor is
    // virtual.
    delete static_cast<Handle*>(handle);
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT handle, SQLUSMALLINT option) {
    if (option == SQL_DROP) {
        delete static_cast<Statement*>(handle);
    } else if (option == SQL_CLOSE) {
        // After a close, SQLFetch refuses with 24000 until the statement is executed again.
        // Options other than drop and close are accepted without effect.
        static_cast<Statement*>(handle)->executed = false;
    }
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER) { return SQL_SUCCESS; }

SQLRETURN SQL_API SQLDriverConnectW(SQLHDBC handle, SQLHWND, SQLWCHAR* in, SQLSMALLINT inLength, SQLWCHAR* out,
                                    SQLSMALLINT outCapacity, SQLSMALLINT* outLength, SQLUSMALLINT) {
    auto* connection = static_cast<Connection*>(handle);
    Clear(connection);
    // The whole string is kept, since the attributes are parsed from it and Fail repeats it in its
    // messages.
    connection->connectionString = FromArgument(in, inLength);
    connection->fail = Ascii(Attribute(connection->connectionString, "Fail"));
    Text failRow = Attribute(connection->connectionString, "FailRow");
    // std::stol throws on text without digits, so an empty result skips the conversion and the
    // default remains.
    if (!failRow.empty()) connection->failRow = std::stol(Ascii(failRow));
    Text rows = Attribute(connection->connectionString, "Rows");
    if (!rows.empty()) connection->rows = std::stol(Ascii(rows));
    // Any value but exactly "any", including none, means forward-only reading.
    connection->anyOrder = Ascii(Attribute(connection->connectionString, "Order")) == "any";
    CopyOut(connection->connectionString, out, outCapacity, outLength);
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLDisconnect(SQLHDBC) { return SQL_SUCCESS; }

SQLRETURN SQL_API SQLGetInfoW(SQLHDBC handle, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT capacity,
                              SQLSMALLINT* length) {
    auto* connection = static_cast<Connection*>(handle);
    Clear(connection);
    switch (type) {
        case SQL_GETDATA_EXTENSIONS: {
            // SQLGetData enforces the same flag, so what is announced here and what the driver
            // does agree.
            SQLUINTEGER extensions = connection->anyOrder ? SQL_GD_ANY_COLUMN | SQL_GD_ANY_ORDER : 0;
            std::memcpy(value, &extensions, sizeof extensions);
            if (length) *length = sizeof extensions;
            return SQL_SUCCESS;
        }
        case SQL_DRIVER_ODBC_VER: {
            // Wide strings: the capacity is in bytes here.
            CopyOut(Wide("03.00"), static_cast<SQLWCHAR*>(value), static_cast<SQLSMALLINT>(capacity / 2), length);
            // CopyOut left a count of characters, while this function reports bytes: 5 characters
            // for 03.00 become 10.
            if (length) *length = static_cast<SQLSMALLINT>(*length * 2);
            return SQL_SUCCESS;
        }
        default: return Refuse(connection, "HY096", "information type not supported");
    }
}

// The SQL text is ignored, so every statement produces the same table. Setting row to 0 places the
// cursor before the first row again.
SQLRETURN SQL_API SQLExecDirectW(SQLHSTMT handle, SQLWCHAR*, SQLINTEGER) {
    auto* statement = static_cast<Statement*>(handle);
    Clear(statement);
    if (statement->connection->fail == "execute") return Fail(statement, statement->connection, "execute");
    statement->executed = true;
    statement->row = 0;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT handle, SQLSMALLINT* count) {
    auto* statement = static_cast<Statement*>(handle);
    Clear(statement);
    if (statement->connection->fail == "count") return Fail(statement, statement->connection, "count");
    *count = kColumnCount;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLDescribeColW(SQLHSTMT handle, SQLUSMALLINT column, SQLWCHAR* name, SQLSMALLINT capacity,
                                  SQLSMALLINT* length, SQLSMALLINT* type, SQLULEN* size, SQLSMALLINT* digits,
                                  SQLSMALLINT* nullable) {
    auto* statement = static_cast<Statement*>(handle);
    Clear(statement);
    if (statement->connection->fail == "describe") return Fail(statement, statement->connection, "describe");
    if (column < 1 || column > kColumnCount) return Refuse(statement, "07009", "no such column");
    CopyOut(Wide(kColumns[column - 1]), name, capacity, length);
    // All three columns are described as wide text, l_interface included, so its integers reach
    // the reader as digits.
    if (type) *type = SQL_WVARCHAR;
    if (size) *size = 50;
    if (digits) *digits = 0;
    if (nullable) *nullable = SQL_NULLABLE;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLFetch(SQLHSTMT handle) {
    auto* statement = static_cast<Statement*>(handle);
    Clear(statement);
    if (!statement->executed) return Refuse(statement, "24000", "no result");
    // The row number stays at the last row, so further fetches keep returning SQL_NO_DATA. With
    // Rows=0 the first fetch already does.
    if (statement->row >= statement->connection->rows) return SQL_NO_DATA;
    // The cursor moves before the failure is decided, so a failing fetch uses up its row. With
    // FailRow=2 the second fetch fails and a third one lands on row 3.
    ++statement->row;
    statement->lastColumn = 0;
    statement->offset = 0;
    statement->finished = false;
    if (statement->connection->fail == "fetch" && statement->row == statement->connection->failRow)
        return Fail(statement, statement->connection, "fetch");
    return SQL_SUCCESS;
}

// Hands out a value in pieces: calls for the same column continue at offset, and a call for
// another column starts that one from the beginning. With 2-byte characters and an 8-byte buffer,
// "Echo 1" gives "Ech" with SQL_SUCCESS_WITH_INFO, then "o 1" with SQL_SUCCESS, then SQL_NO_DATA.
SQLRETURN SQL_API SQLGetData(SQLHSTMT handle, SQLUSMALLINT column, SQLSMALLINT type, SQLPOINTER buffer,
                             SQLLEN capacity, SQLLEN* indicator) {
    auto* statement = static_cast<Statement*>(handle);
    Connection* connection = statement->connection;
    Clear(statement);
    if (statement->row < 1) return Refuse(statement, "24000", "not on a row");
    if (column < 1 || column > kColumnCount) return Refuse(statement, "07009", "no such column");
    if (type != SQL_C_WCHAR) return Refuse(statement, "HYC00", "only SQL_C_WCHAR is served");
    const Text value = ValueOf(*statement, column);
    // SQLFetch sets lastColumn to 0, so the first read on a row always takes this branch.
    if (column != statement->lastColumn) {
        if (!connection->anyOrder && column < statement->lastColumn)
            return Refuse(statement, "07009", "columns are read in ascending order only");
        statement->lastColumn = column;
        statement->offset = 0;
        statement->finished = false;
        // A read that fails leaves the value partly consumed, as a failure
        // halfway through a long value does: a second call gets the rest.
        if (connection->fail == "getdata" && statement->row == connection->failRow) {
            // For "Echo 1" a repeated call returns "o 1" and reports success, so a caller that
            // simply retries gets a shortened value. For the one-character "1" it gets empty text.
            // The retry does not fail again, because the column is now lastColumn.
            statement->offset = value.size() < 3 ? value.size() : 3;
            return Fail(statement, connection, "getdata");
        }
    } else if (statement->finished) {
        // Marks the end for callers that loop until the value is used up.
        return SQL_NO_DATA;
    }
    const std::size_t left = value.size() - statement->offset;
    // The byte count covers what was left before this call, not what is copied now, so it shrinks
    // from piece to piece.
    if (indicator) *indicator = static_cast<SQLLEN>(left * sizeof(SQLWCHAR));
    // Capacity is in bytes and one character is reserved for the terminator. A capacity below 2
    // gives no room: nothing is written, but the indicator still tells the length.
    const std::size_t room = capacity >= 2 ? static_cast<std::size_t>(capacity) / sizeof(SQLWCHAR) - 1 : 0;
    const std::size_t n = left < room ? left : room;
    if (buffer && capacity >= 2) {
        std::memcpy(buffer, value.data() + statement->offset, n * sizeof(SQLWCHAR));
        static_cast<SQLWCHAR*>(buffer)[n] = 0;
    }
    statement->offset += n;
    if (n < left) {
        // A cut value is a warning, not an error; SQLSTATE 01004 tells the caller that more of the
        // column can be read.
        statement->diagnostic.present = true;
        statement->diagnostic.state = "01004";
        statement->diagnostic.message = Wide("[Echo][EchoDriver]String data, right truncated");
        return SQL_SUCCESS_WITH_INFO;
    }
    statement->finished = true;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLGetDiagRecW(SQLSMALLINT, SQLHANDLE handle, SQLSMALLINT record, SQLWCHAR* state,
                                 SQLINTEGER* nativeError, SQLWCHAR* message, SQLSMALLINT capacity,
                                 SQLSMALLINT* length) {
    auto* owner = static_cast<Handle*>(handle);
    // Records are numbered from 1 and there is at most one, so a caller looping over records stops
    // at the second.
    if (record != 1 || !owner->diagnostic.present) return SQL_NO_DATA;
    // Six characters hold the five of an SQLSTATE and the terminator.
    if (state) CopyOut(Wide(owner->diagnostic.state), state, 6, nullptr);
    if (nativeError) *nativeError = 1;
    // Capacity and length are in characters here, unlike in SQLGetDiagFieldW, so they pass through
    // unconverted.
    return CopyOut(owner->diagnostic.message, message, capacity, length) ? SQL_SUCCESS : SQL_SUCCESS_WITH_INFO;
}

// The driver manager reads a diagnostic's count and fields through this one.
SQLRETURN SQL_API SQLGetDiagFieldW(SQLSMALLINT, SQLHANDLE handle, SQLSMALLINT record, SQLSMALLINT field,
                                   SQLPOINTER value, SQLSMALLINT capacity, SQLSMALLINT* length) {
    auto* owner = static_cast<Handle*>(handle);
    // Record 0 is the header, where only the number of records is served.
    if (record == 0) {
        if (field != SQL_DIAG_NUMBER) return SQL_ERROR;
        *static_cast<SQLINTEGER*>(value) = owner->diagnostic.present ? 1 : 0;
        return SQL_SUCCESS;
    }
    if (record != 1 || !owner->diagnostic.present) return SQL_NO_DATA;
    // Texts: the capacity and length are in bytes.
    auto text = [&](const Text& t) {
        // CopyOut counts characters, so the capacity is halved going in and the length doubled
        // coming out. HY000 in a 12-byte buffer fits as 5 characters and reports 10.
        SQLSMALLINT units = 0;
        bool fit = CopyOut(t, static_cast<SQLWCHAR*>(value), static_cast<SQLSMALLINT>(capacity / 2), &units);
        if (length) *length = static_cast<SQLSMALLINT>(units * 2);
        return fit ? SQL_SUCCESS : SQL_SUCCESS_WITH_INFO;
    };
    switch (field) {
        case SQL_DIAG_SQLSTATE: return text(Wide(owner->diagnostic.state));
        case SQL_DIAG_MESSAGE_TEXT: return text(owner->diagnostic.message);
        case SQL_DIAG_CLASS_ORIGIN:
        case SQL_DIAG_SUBCLASS_ORIGIN: return text(Wide("ODBC 3.0"));
        case SQL_DIAG_CONNECTION_NAME:
        case SQL_DIAG_SERVER_NAME: return text(Text());
        case SQL_DIAG_NATIVE: *static_cast<SQLINTEGER*>(value) = 1; return SQL_SUCCESS;
        // This field is written as SQLLEN while the numeric fields around it are SQLINTEGER; the
        // caller's variable must have the matching width.
        case SQL_DIAG_ROW_NUMBER: *static_cast<SQLLEN*>(value) = SQL_NO_ROW_NUMBER; return SQL_SUCCESS;
        case SQL_DIAG_COLUMN_NUMBER: *static_cast<SQLINTEGER*>(value) = SQL_NO_COLUMN_NUMBER; return SQL_SUCCESS;
        default: return SQL_ERROR;
    }
}

}  // extern "C"
