/*
 * Builds the surroundings of a database test: a scratch folder, a SQLite connection string, an
 * ODBC connection that runs setup statements, and a connection record like the host's. Errors
 * raised by ado::CheckOdbc during setup are rethrown as std::runtime_error, which keeps them apart
 * from the vcl::EDatabaseError that DatabaseError catches from the code under test. Handles are
 * released child first, connection before environment.
 */
#include "ado/tests/TestDatabase.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "ado/OdbcDiagnostics.h"
#include "vcl/Exception.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#endif

namespace adotest {
namespace {

#ifndef _WIN32
// unixODBC converts the wide calls for the (ANSI) SQLite driver through
// iconv's "char", the process locale's character set, and gets nowhere
// with non-ASCII text in the "C" locale. Under Wine the process locale
// is UTF-8 already (wine-run.sh sets LC_ALL).
const bool kUtf8Locale = [] {
    // Only LC_CTYPE changes, so number formatting keeps its locale. The second name is tried when
    // the first is not installed.
    return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr ||
           std::setlocale(LC_CTYPE, "zh_CN.UTF-8") != nullptr;
}();
#endif

#ifdef _WIN32
// Wine maps Unix paths to DOS ones through this kernel32 export.
std::filesystem::path DosPathOf(const std::string& unixPath) {
    using ToDos = WCHAR*(CDECL*)(LPCSTR);
    auto toDos = reinterpret_cast<ToDos>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (!toDos) throw std::runtime_error("these tests run under Wine only");
    WCHAR* dos = toDos(unixPath.c_str());
    if (!dos) throw std::runtime_error("Wine has no DOS path for " + unixPath);
    std::filesystem::path path(dos);
    // The returned string belongs to the caller and comes from the process heap; path already
    // holds its own copy.
    HeapFree(GetProcessHeap(), 0, dos);
    return path;
}
#endif

}  // namespace

TempFolder::TempFolder() {
#ifdef _WIN32
    // The process id separates parallel runs and the counter separates folders within one run. A
    // name that already exists only moves the loop on to the next number.
    static unsigned counter = 0;
    for (;;) {
        unixPath_ = "/tmp/ado_tests_" + std::to_string(GetCurrentProcessId()) + "_" +
                    std::to_string(++counter);
        hostPath_ = DosPathOf(unixPath_);
        if (CreateDirectoryW(hostPath_.c_str(), nullptr)) break;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot create " + unixPath_);
    }
#else
    std::string pattern = "/tmp/ado_tests_XXXXXX";
    // mkdtemp overwrites the six X characters in place, so the pattern must be writable and holds
    // the real folder name afterwards.
    if (!mkdtemp(&pattern[0])) throw std::runtime_error("mkdtemp failed");
    unixPath_ = pattern;
    hostPath_ = unixPath_;
#endif
}

TempFolder::~TempFolder() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(hostPath_, ignored);
}

std::string TempFolder::DriverPath(const std::string& name) const { return unixPath_ + "/" + name; }

std::filesystem::path TempFolder::HostPath(const std::string& name) const { return hostPath_ / name; }

// Each char becomes one UTF-16 unit, so the input must be ASCII; a multi-byte UTF-8 character
// would split into several wrong units.
std::u16string Utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::u16string SqliteConnectionString(const std::string& databaseDriverPath) {
    return Utf16("Driver=" VELMORA_SQLITE_ODBC_DRIVER ";Database=" + databaseDriverPath);
}

// When the handler of this constructor runs, the handle members are already destroyed, so it uses
// nothing but the exception.
TestDatabase::TestDatabase(const std::u16string& connectionString) try {
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, environment_.put());
    if (!ado::Succeeded(rc)) throw std::runtime_error("SQLAllocHandle(ENV) failed");
    // The version must be set before a connection is allocated, or the driver manager refuses the
    // allocation. The number travels in the pointer argument itself.
    rc = SQLSetEnvAttr(environment_.get(), SQL_ATTR_ODBC_VERSION,
                       reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(SQL_OV_ODBC3)), 0);
    ado::CheckOdbc(rc, SQL_HANDLE_ENV, environment_.get(), "SQLSetEnvAttr");
    rc = SQLAllocHandle(SQL_HANDLE_DBC, environment_.get(), connection_.put());
    // A failed allocation leaves no connection handle to ask, so the diagnostic is read from the
    // parent environment.
    ado::CheckOdbc(rc, SQL_HANDLE_ENV, environment_.get(), "SQLAllocHandle(DBC)");
    std::u16string text = connectionString;
    rc = SQLDriverConnectW(connection_.get(), nullptr, ado::AsSqlText(&text[0]), SQL_NTS, nullptr,
                           0, nullptr, SQL_DRIVER_NOPROMPT);
    ado::CheckOdbc(rc, SQL_HANDLE_DBC, connection_.get(), "SQLDriverConnectW");
} catch (const vcl::Exception& e) {
    throw std::runtime_error("test database: " + e.Message());
}

void TestDatabase::Execute(const std::u16string& statement) try {
    ado::StatementHandle handle;
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, connection_.get(), handle.put());
    ado::CheckOdbc(rc, SQL_HANDLE_DBC, connection_.get(), "SQLAllocHandle(STMT)");
    std::u16string text = statement;
    rc = SQLExecDirectW(handle.get(), ado::AsSqlText(&text[0]), static_cast<SQLINTEGER>(text.size()));
    // ODBC 3 returns SQL_NO_DATA for an UPDATE or DELETE that touches no row, which is not an
    // error here.
    if (rc != SQL_NO_DATA) ado::CheckOdbc(rc, SQL_HANDLE_STMT, handle.get(), "SQLExecDirectW");
} catch (const vcl::Exception& e) {
    throw std::runtime_error("test statement failed: " + e.Message());
}

std::optional<std::string> DatabaseError(const std::function<void()>& action) {
    try {
        action();
    } catch (const vcl::EDatabaseError& e) {
        return e.Message();
    }
    return std::nullopt;
}

// The record points into connectionString_, which is declared first and so is initialized first.
// Copying is disabled, as a copied record would still point at the old string.
HostConnection::HostConnection(std::u16string connectionString)
    : connectionString_(std::move(connectionString)),
      record_{connectionString_.c_str(), nullptr, nullptr, 0, 0} {}

HostConnection::~HostConnection() {
    ado::ConnectionHandle connection(record_.Connection);  // disconnects, then frees
    // Locals are destroyed in reverse order, which would free the environment first; the explicit
    // reset releases the connection before it.
    connection.reset();
    ado::EnvironmentHandle environment(record_.Environment);
}

std::vector<unsigned char> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path.string());
    // Stream buffer iterators skip no whitespace, so every byte arrives unchanged, and an empty
    // file gives an empty vector.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}

}  // namespace adotest
