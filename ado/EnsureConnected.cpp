// Opening the host's connection on first use. The handles go into the host's
// record and stay there: closing and freeing them is the host's business.
#include "ado/EnsureConnected.h"

#include <string>

#include "ado/ConnectionSecrets.h"
#include "ado/OdbcDiagnostics.h"
#include "ado/OdbcHandle.h"
#include "base/Exception.h"

namespace ado {

void EnsureConnected(TADOConnection& connection) {
    if (connection.Connected) return;
    if (connection.ConnectionString == nullptr || connection.ConnectionString[0] == u'\0')
        throw vcl::EDatabaseError("The database connection has no connection string");

    // Every message built from a diagnostic here is masked, whatever the step.
    const Secrets secrets = SecretsOf(connection.ConnectionString);

    EnvironmentHandle environment;
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, environment.put());
    if (!Succeeded(rc))
        throw vcl::EDatabaseError("Could not allocate an ODBC environment (return code " +
                                  std::to_string(rc) + ")");
    rc = SQLSetEnvAttr(environment.get(), SQL_ATTR_ODBC_VERSION,
                       reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(SQL_OV_ODBC3)), 0);
    CheckOdbc(rc, SQL_HANDLE_ENV, environment.get(), "Setting the ODBC version", secrets);

    ConnectionHandle dbc;
    rc = SQLAllocHandle(SQL_HANDLE_DBC, environment.get(), dbc.put());
    CheckOdbc(rc, SQL_HANDLE_ENV, environment.get(), "Allocating an ODBC connection", secrets);

    // The driver manager takes a non-const buffer; give it a copy.
    std::u16string text(connection.ConnectionString);
    SQLWCHAR completed[1024] = {};
    SQLSMALLINT completedLength = 0;
    rc = SQLDriverConnectW(dbc.get(), nullptr, AsSqlText(&text[0]), SQL_NTS, completed,
                           static_cast<SQLSMALLINT>(sizeof completed / sizeof completed[0]),
                           &completedLength, SQL_DRIVER_NOPROMPT);
    CheckOdbc(rc, SQL_HANDLE_DBC, dbc.get(), "Connecting to the database", secrets);

    connection.Environment = environment.release();
    connection.Connection = dbc.release();
    connection.Connected = 1;
}

}  // namespace ado
