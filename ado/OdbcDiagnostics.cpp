/*
 * Gathers the diagnostic records ODBC keeps on a handle and throws them as one exception.
 * ThrowOdbcError has DiagnosticText read the records in order, masks the joined text and converts
 * it for the message. It has to run before another ODBC call on the same handle, which may discard
 * the records.
 */
#include "ado/OdbcDiagnostics.h"

#include "ado/ConnectionSecrets.h"
#include "base/Exception.h"
#include "base/Text.h"

namespace ado {
namespace {

constexpr std::size_t kLongestMessage = 32000;  // lengths are SQLSMALLINT

// Reads one record; reads again with a larger buffer when the text did not fit.
bool ReadRecord(SQLSMALLINT kind, SQLHANDLE handle, SQLSMALLINT record, std::u16string& text) {
    std::size_t capacity = 512;
    for (;;) {
        SQLWCHAR state[6] = {};
        SQLINTEGER nativeError = 0;
        SQLSMALLINT length = 0;
        std::u16string buffer(capacity, u'\0');
        SQLRETURN rc = SQLGetDiagRecW(kind, handle, record, state, &nativeError,
                                      AsSqlText(&buffer[0]), static_cast<SQLSMALLINT>(capacity),
                                      &length);
        if (!Succeeded(rc)) return false;
        std::size_t needed = length > 0 ? static_cast<std::size_t>(length) : 0;
        // An equal length does not fit either, because of the terminator: 600 units reported for
        // 512 offered retries with 601. At kLongestMessage a cut text is accepted, which ends the
        // loop.
        if (needed >= capacity && capacity < kLongestMessage) {
            capacity = needed + 1 < kLongestMessage ? needed + 1 : kLongestMessage;
            continue;
        }
        // The text ends at the terminator, whatever length the driver counted.
        text = buffer.substr(0, buffer.find(u'\0'));
        return true;
    }
}

}  // namespace

std::u16string DiagnosticText(SQLSMALLINT kind, SQLHANDLE handle) {
    std::u16string joined;
    if (handle == SQL_NULL_HANDLE) return joined;
    // The bound ends the loop even if a driver keeps reporting records.
    for (SQLSMALLINT record = 1; record < 100; ++record) {
        std::u16string text;
        if (!ReadRecord(kind, handle, record, text)) break;
        if (text.empty()) continue;
        if (!joined.empty()) joined += u"\r\n";
        joined += text;
    }
    return joined;
}

void ThrowOdbcError(SQLSMALLINT kind, SQLHANDLE handle, SQLRETURN rc, const char* operation,
                    const Secrets& secrets) {
    // Masked while still UTF-16, the form the secrets are held in.
    std::u16string text = MaskSecrets(DiagnosticText(kind, handle), secrets);
    if (text.empty()) {
        throw vcl::EDatabaseError(std::string(operation) +
                                  " failed and the ODBC driver gave no reason (return code " +
                                  std::to_string(rc) + ")");
    }
    throw vcl::EDatabaseError(vcl::WideToAnsi(text));
}

}  // namespace ado
