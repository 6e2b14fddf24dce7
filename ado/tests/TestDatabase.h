// Test fixtures for the data layer: a scratch folder for SQLite files, a
// connection of the tests' own that builds the tables, and a host-side
// connection record that the tests close the way the host would.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ado/OdbcHandle.h"
#include "host/HostTypes.h"

namespace adotest {

// A fresh folder under /tmp, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The path the ODBC driver opens: a Unix path in both builds, since the
    // SQLite driver is a Linux module even when the tests run under Wine.
    std::string DriverPath(const std::string& name) const;
    // The same file as this process opens it.
    std::filesystem::path HostPath(const std::string& name) const;

private:
    std::string unixPath_;
    std::filesystem::path hostPath_;
};

// A DSN-less connection string for the SQLite ODBC driver.
std::u16string SqliteConnectionString(const std::string& databaseDriverPath);

std::u16string Utf16(const std::string& ascii);

// The tests' own connection, used to create and fill tables.
class TestDatabase {
public:
    explicit TestDatabase(const std::u16string& connectionString);
    // Runs one statement; throws std::runtime_error with the driver's text.
    void Execute(const std::u16string& statement);

private:
    ado::EnvironmentHandle environment_;
    ado::ConnectionHandle connection_;
};

// The host's connection record with the string it points at. Whatever the
// library opened on it is closed and freed here, as the host does.
class HostConnection {
public:
    explicit HostConnection(std::u16string connectionString);
    ~HostConnection();
    HostConnection(const HostConnection&) = delete;
    HostConnection& operator=(const HostConnection&) = delete;

    TADOConnection& Record() { return record_; }

private:
    std::u16string connectionString_;
    TADOConnection record_;
};

// The message of the vcl::EDatabaseError that action throws, if it throws one.
std::optional<std::string> DatabaseError(const std::function<void()>& action);

std::vector<unsigned char> ReadFileBytes(const std::filesystem::path& path);

}  // namespace adotest
