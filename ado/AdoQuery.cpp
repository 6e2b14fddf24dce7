/*
 * Runs one SQL statement through ODBC and walks its result forward, row by row. Open connects when
 * needed, executes the text gathered by AddSQL, describes the columns and fetches the first row
 * into a Cursor; Next fetches again, and the field readers look a column up by name in that Cursor
 * and convert its text. The Cursor pointer is the open state: null means closed, and changing the
 * text or the connection drops it. Callers test Eof after Open and after each Next.
 */
#include "ado/AdoQuery.h"

#include "ado/ColumnNames.h"
#include "ado/ConnectionSecrets.h"
#include "ado/EnsureConnected.h"
#include "ado/IntegerText.h"
#include "ado/OdbcDiagnostics.h"
#include "ado/OdbcHandle.h"
#include "ado/RowFields.h"
#include "ado/RowReadCalls.h"
#include "base/Exception.h"
#include "base/Text.h"

namespace ado {
namespace {

bool IsBlankText(const std::string& text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

std::u16string ColumnName(SQLHSTMT statement, SQLUSMALLINT column, const Secrets& secrets) {
    std::size_t capacity = 128;
    for (;;) {
        std::u16string name(capacity, u'\0');
        SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLRETURN rc = SQLDescribeColW(statement, column, AsSqlText(&name[0]),
                                       static_cast<SQLSMALLINT>(capacity), &length, &type, &size,
                                       &digits, &nullable);
        CheckOdbc(rc, SQL_HANDLE_STMT, statement, "Describing a column", secrets);
        std::size_t needed = length > 0 ? static_cast<std::size_t>(length) : 0;
        // A name that just fills the buffer has lost its last unit to the terminator, hence >=: a
        // reported length of 200 against 128 retries with 201. From 32000 units on, the text is
        // taken as it came.
        if (needed >= capacity && capacity < 32000) {
            capacity = needed + 1;
            continue;
        }
        return name.substr(0, name.find(u'\0'));
    }
}

}  // namespace

// An open statement: its column names and the row it stands on. A field is
// read from the driver when it is first asked for on a row and kept for the
// rest of that row, since SQLGetData hands a value out only once.
struct TADOQuery::Cursor {
    Cursor(StatementHandle handle, ColumnNames names, bool anyOrder, Secrets secretsOfConnection)
        : statement(std::move(handle)),
          columns(std::move(names)),
          secrets(std::move(secretsOfConnection)),
          fields(statement.get(), columns.Count(), anyOrder, secrets) {}

    StatementHandle statement;
    ColumnNames columns;
    Secrets secrets;  // of the connection, masked out of every message
    RowFields fields;
    bool eof = true;
    bool rowLost = false;  // the last fetch failed: there is no row to read

    void Fetch() {
        fields.NewFetch();  // what was read belongs to the row we leave
        // Set before the call so that a throw from CheckOdbc leaves the row marked unreadable;
        // cleared only on the two good outcomes, a row or the end of the result.
        rowLost = true;
        SQLRETURN rc = CurrentRowReadCalls().fetch(statement.get());
        if (rc == SQL_NO_DATA) {
            eof = true;
            rowLost = false;
            return;
        }
        CheckOdbc(rc, SQL_HANDLE_STMT, statement.get(), "Fetching a row", secrets);
        eof = false;
        rowLost = false;
    }

    // The current value of the named column; throws when there is no such column.
    const FieldValue& Field(const std::string& column) {
        static const FieldValue kNoRow;
        std::size_t index = columns.Find(column);
        // Checked before eof, so a misspelt name throws even on an empty result.
        if (index == ColumnNames::npos) throw vcl::EDatabaseError("Field '" + column + "' not found");
        if (eof) return kNoRow;
        if (rowLost) throw vcl::EDatabaseError("Cannot read field '" + column + "': the row could not be fetched");
        return fields.Value(index);
    }
};

TADOQuery::TADOQuery() = default;

TADOQuery::~TADOQuery() {
    Close();
    if (connection_) --connection_->DataSetCount;
}

void TADOQuery::SetConnection(TADOConnection* connection) {
    if (connection == connection_) return;
    Close();  // the open statement belongs to the old connection
    if (connection_) --connection_->DataSetCount;
    connection_ = connection;
    if (connection_) ++connection_->DataSetCount;
}

void TADOQuery::ClearSQL() {
    Close();
    sql_.clear();
    lineCount_ = 0;
}

void TADOQuery::AddSQL(const std::string& line) {
    Close();
    // Counts lines instead of testing for empty text, so an empty first line is kept: "" and then
    // "x" give "\r\nx".
    if (lineCount_ > 0) sql_ += "\r\n";
    sql_ += line;
    ++lineCount_;
}

bool TADOQuery::Active() const { return cursor_ != nullptr; }

void TADOQuery::Open() {
    if (cursor_) return;
    if (!connection_) throw vcl::EDatabaseError("Missing connection: the query is not bound to a database connection");
    if (IsBlankText(sql_)) throw vcl::EDatabaseError("The query has no SQL statement");
    EnsureConnected(*connection_);
    const Secrets secrets = SecretsOf(connection_->ConnectionString);
    const SQLHDBC dbc = static_cast<SQLHDBC>(connection_->Connection);

    StatementHandle statement;
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, dbc, statement.put());
    // A failed allocation leaves no statement to ask, so the reason is read from the connection,
    // its parent handle.
    CheckOdbc(rc, SQL_HANDLE_DBC, dbc, "Allocating an ODBC statement", secrets);

    std::u16string statementText = vcl::AnsiToWide(sql_);
    rc = SQLExecDirectW(statement.get(), AsSqlText(&statementText[0]),
                        static_cast<SQLINTEGER>(statementText.size()));
    // SQL_NO_DATA: a statement that touched no rows and returns none.
    if (rc != SQL_NO_DATA) CheckOdbc(rc, SQL_HANDLE_STMT, statement.get(), "Running the query", secrets);

    SQLSMALLINT columnCount = 0;
    if (rc != SQL_NO_DATA) {
        rc = SQLNumResultCols(statement.get(), &columnCount);
        CheckOdbc(rc, SQL_HANDLE_STMT, statement.get(), "Counting the result columns", secrets);
    }
    ColumnNames columns;
    // ODBC numbers columns from 1, ColumnNames from 0: column 1 is stored at index 0, and
    // RowFields adds the 1 back when it reads.
    for (SQLSMALLINT i = 1; i <= columnCount; ++i)
        columns.Add(ColumnName(statement.get(), static_cast<SQLUSMALLINT>(i), secrets));

    // With a single column there is no order to get wrong, so the driver is not asked.
    const bool anyOrder = columnCount > 1 && ReadsColumnsInAnyOrder(dbc);
    auto cursor = std::make_unique<Cursor>(std::move(statement), std::move(columns), anyOrder, secrets);
    // A statement without result columns has nothing to fetch: the cursor keeps eof = true, so the
    // query is active and at its end at once.
    if (columnCount > 0) cursor->Fetch();
    // Stored last: if any step above throws, the locals free the statement and the query stays
    // closed.
    cursor_ = std::move(cursor);
}

void TADOQuery::Close() { cursor_.reset(); }

bool TADOQuery::Eof() const { return !cursor_ || cursor_->eof; }

void TADOQuery::Next() {
    if (!cursor_) throw vcl::EDatabaseError("Cannot move to the next row: the query is not open");
    // After a failed fetch eof is still false, so calling Next again tries another fetch.
    if (!cursor_->eof) cursor_->Fetch();
}

std::int32_t TADOQuery::FieldAsInteger(const std::string& column) {
    if (!cursor_) throw vcl::EDatabaseError("Cannot read field '" + column + "': the query is not open");
    const FieldValue& field = cursor_->Field(column);
    // Tested before parsing because NULL has empty text, which ParseInt32 rejects. The text "42 "
    // gives 42, while "4.0" throws.
    if (field.isNull) return 0;
    std::int32_t value = 0;
    if (!ParseInt32(field.text, value))
        throw vcl::EDatabaseError("'" + vcl::WideToAnsi(field.text) + "' is not a valid integer value");
    return value;
}

std::string TADOQuery::FieldAsString(const std::string& column) {
    if (!cursor_) throw vcl::EDatabaseError("Cannot read field '" + column + "': the query is not open");
    const FieldValue& field = cursor_->Field(column);
    return field.isNull ? std::string() : vcl::WideToAnsi(field.text);
}

}  // namespace ado
