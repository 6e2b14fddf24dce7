// The ODBC headers of the platform, and the link between the library's
// UTF-16 text (char16_t) and the driver manager's SQLWCHAR. Only the wide
// (...W) entry points are used: Wine's odbc32 leaves most ANSI ones as stubs.
#pragma once

#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <string>
#include <string_view>

namespace ado {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "SQLWCHAR must be a UTF-16 unit");

inline SQLWCHAR* AsSqlText(char16_t* text) { return reinterpret_cast<SQLWCHAR*>(text); }

inline std::u16string FromSqlText(const SQLWCHAR* text, std::size_t length) {
    return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

inline bool Succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

}  // namespace ado
