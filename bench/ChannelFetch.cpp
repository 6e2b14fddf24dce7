/*
 * Runs the channel statement through plain ODBC and gathers each row as a number and a GBK name.
 * FetchChannels drives the cursor, ReadText pulls one column at a time as UTF-16, and ParseKind
 * and ToGbk convert what it read. The two text buffers are reused from row to row. Driver failures
 * surface as exceptions through Check, and the statement handle is released by its owner on every
 * way out.
 */
#include "bench/ChannelFetch.h"

#include <stdexcept>

#include "ado/OdbcHandle.h"
#include "bench/ChannelTable.h"

namespace bench {
namespace {

constexpr UINT kGbk = 936;

void Check(SQLRETURN rc, const char* what) {
    if (!ado::Succeeded(rc)) throw std::runtime_error(std::string("floor fetch: ") + what + " failed");
}

// The column's text into `text` (empty for NULL), in as many calls as its length needs.
void ReadText(SQLHSTMT statement, SQLUSMALLINT column, std::u16string& text) {
    // The caller reuses this string, so the previous row's text must go even when this column is
    // NULL.
    text.clear();
    SQLWCHAR chunk[256];
    constexpr SQLLEN kChunkBytes = sizeof chunk;
    // The driver ends each chunk with a null, so 255 of the 256 units carry text.
    constexpr std::size_t kChunkText = sizeof chunk / sizeof chunk[0] - 1;
    for (;;) {
        SQLLEN length = 0;
        const SQLRETURN rc = SQLGetData(statement, column, SQL_C_WCHAR, chunk, kChunkBytes, &length);
        if (rc == SQL_NO_DATA) return;
        Check(rc, "SQLGetData");
        if (length == SQL_NULL_DATA) return;
        // `length` is what was left before this call, in bytes without the null. Text of 255 units
        // (510 bytes) fits the 512-byte chunk; 256 units (512 bytes) do not, so 255 are taken and
        // the next call brings the last one. With SQL_NO_TOTAL the driver cannot tell the length,
        // and a truncated chunk counts as full.
        const bool more = rc == SQL_SUCCESS_WITH_INFO && (length == SQL_NO_TOTAL || length >= kChunkBytes);
        const std::size_t units = more ? kChunkText : static_cast<std::size_t>(length) / sizeof(SQLWCHAR);
        text.append(reinterpret_cast<const char16_t*>(chunk), units);
        if (!more) return;
    }
}

// Reads an optional minus and then digits up to the first other character: "-1" gives -1, and the
// empty text of a NULL gives 0.
int ParseKind(const std::u16string& text) {
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == u'-';
    if (negative) ++at;
    long long value = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) value = value * 10 + (text[at] - u'0');
    return static_cast<int>(negative ? -value : value);
}

std::string ToGbk(const std::u16string& text) {
    if (text.empty()) return {};
    // Code page 936 needs at most two bytes per UTF-16 unit, so one call without measuring is
    // enough. The string is then cut to what was written, or to nothing if the conversion failed.
    std::string bytes(text.size() * 2, '\0');
    const int written = WideCharToMultiByte(kGbk, 0, reinterpret_cast<const wchar_t*>(text.data()),
                                            static_cast<int>(text.size()), &bytes[0], static_cast<int>(bytes.size()),
                                            nullptr, nullptr);
    bytes.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return bytes;
}

}  // namespace

std::vector<FetchedChannel> FetchChannels(SQLHDBC connection) {
    ado::StatementHandle statement;
    Check(SQLAllocHandle(SQL_HANDLE_STMT, connection, statement.put()), "SQLAllocHandle");
    // A copy, because the ODBC call takes a pointer to non-const text.
    std::u16string sql = kChannelSelect;
    Check(SQLExecDirectW(statement.get(), ado::AsSqlText(&sql[0]), static_cast<SQLINTEGER>(sql.size())),
          "SQLExecDirectW");
    std::vector<FetchedChannel> channels;
    std::u16string kind, name;
    for (;;) {
        const SQLRETURN rc = SQLFetch(statement.get());
        if (rc == SQL_NO_DATA) break;
        Check(rc, "SQLFetch");
        // Columns are read in ascending order, since ODBC drivers need not support SQLGetData
        // going backwards.
        ReadText(statement.get(), 1, kind);
        ReadText(statement.get(), 2, name);
        channels.push_back({ParseKind(kind), ToGbk(name)});
    }
    return channels;
}

}  // namespace bench
