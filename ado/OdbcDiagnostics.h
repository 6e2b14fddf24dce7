// Turns a failed ODBC call into a vcl::EDatabaseError carrying the driver's
// own diagnostic records, with the connection's secrets masked out: a driver
// may repeat its connection string in any diagnostic, at any step.
#pragma once

#include <string>
#include <vector>

#include "ado/ConnectionSecrets.h"
#include "ado/OdbcApi.h"

namespace ado {

// All diagnostic records of the handle, joined with "\r\n"; empty when the
// driver left none.
std::u16string DiagnosticText(SQLSMALLINT kind, SQLHANDLE handle);

// Throws vcl::EDatabaseError with the handle's diagnostics, or a message
// naming `operation` and the return code when there are none. Every text in
// `secrets` is masked out of the message first; there is deliberately no
// default, so that every caller says whose secrets apply.
[[noreturn]] void ThrowOdbcError(SQLSMALLINT kind, SQLHANDLE handle, SQLRETURN rc,
                                 const char* operation, const Secrets& secrets);

// Throws as above unless rc reports success.
inline void CheckOdbc(SQLRETURN rc, SQLSMALLINT kind, SQLHANDLE handle, const char* operation,
                      const Secrets& secrets) {
    if (!Succeeded(rc)) ThrowOdbcError(kind, handle, rc, operation, secrets);
}

}  // namespace ado
