#include "ado/AdoQuery.h"

#include <vector>

#include "ado/EnsureConnected.h"
#include "ado/FieldReader.h"
#include "ado/IntegerText.h"
#include "ado/OdbcDiagnostics.h"
#include "ado/OdbcHandle.h"
#include "base/Exception.h"
#include "base/Text.h"

namespace ado {
namespace {

char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool SameColumnName(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

bool IsBlankText(const std::string& text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

std::u16string ColumnName(SQLHSTMT statement, SQLUSMALLINT column) {
    std::size_t capacity = 128;
    for (;;) {
        std::u16string name(capacity, u'\0');
        SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLRETURN rc = SQLDescribeColW(statement, column, AsSqlText(&name[0]),
                                       static_cast<SQLSMALLINT>(capacity), &length, &type, &size,
                                       &digits, &nullable);
        CheckOdbc(rc, SQL_HANDLE_STMT, statement, "Describing a column");
        std::size_t needed = length > 0 ? static_cast<std::size_t>(length) : 0;
        if (needed >= capacity && capacity < 32000) {
            capacity = needed + 1;
            continue;
        }
        return name.substr(0, name.find(u'\0'));
    }
}

}  // namespace

// An open statement: its column names and the row it stands on, read in full
// at each fetch because SQLGetData reads a column only once.
struct TADOQuery::Cursor {
    StatementHandle statement;
    std::vector<std::u16string> columns;
    std::vector<FieldValue> row;
    bool eof = true;

    void Fetch() {
        SQLRETURN rc = SQLFetch(statement.get());
        if (rc == SQL_NO_DATA) {
            eof = true;
            row.clear();
            return;
        }
        CheckOdbc(rc, SQL_HANDLE_STMT, statement.get(), "Fetching a row");
        std::vector<FieldValue> fields;
        fields.reserve(columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i)
            fields.push_back(ReadField(statement.get(), static_cast<SQLUSMALLINT>(i + 1)));
        row = std::move(fields);
        eof = false;
    }

    // The current value of the named column; throws when there is no such column.
    const FieldValue& Field(const std::string& column) const {
        static const FieldValue kNoRow;
        std::u16string wanted = vcl::AnsiToWide(column);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (SameColumnName(columns[i], wanted)) return eof ? kNoRow : row[i];
        }
        throw vcl::EDatabaseError("Field '" + column + "' not found");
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

    auto cursor = std::make_unique<Cursor>();
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(connection_->Connection),
                                  cursor->statement.put());
    CheckOdbc(rc, SQL_HANDLE_DBC, connection_->Connection, "Allocating an ODBC statement");

    std::u16string statementText = vcl::AnsiToWide(sql_);
    rc = SQLExecDirectW(cursor->statement.get(), AsSqlText(&statementText[0]),
                        static_cast<SQLINTEGER>(statementText.size()));
    // SQL_NO_DATA: a statement that touched no rows and returns none.
    if (rc != SQL_NO_DATA) CheckOdbc(rc, SQL_HANDLE_STMT, cursor->statement.get(), "Running the query");

    SQLSMALLINT columnCount = 0;
    if (rc != SQL_NO_DATA) {
        rc = SQLNumResultCols(cursor->statement.get(), &columnCount);
        CheckOdbc(rc, SQL_HANDLE_STMT, cursor->statement.get(), "Counting the result columns");
    }
    for (SQLSMALLINT i = 1; i <= columnCount; ++i)
        cursor->columns.push_back(ColumnName(cursor->statement.get(), static_cast<SQLUSMALLINT>(i)));

    if (columnCount > 0) cursor->Fetch();
    cursor_ = std::move(cursor);
}

void TADOQuery::Close() { cursor_.reset(); }

bool TADOQuery::Eof() const { return !cursor_ || cursor_->eof; }

void TADOQuery::Next() {
    if (!cursor_) throw vcl::EDatabaseError("Cannot move to the next row: the query is not open");
    if (!cursor_->eof) cursor_->Fetch();
}

std::int32_t TADOQuery::FieldAsInteger(const std::string& column) {
    if (!cursor_) throw vcl::EDatabaseError("Cannot read field '" + column + "': the query is not open");
    const FieldValue& field = cursor_->Field(column);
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
