// The host's channel table in a SQLite file of its own, and the host's
// connection to it (opened before anything is timed, as a running host has
// it open).
#pragma once

#include <memory>
#include <string>

#include "host/HostTypes.h"
#include "hostkit/HostDatabase.h"

namespace bench {

// The statement the dialog runs, for the floor's own fetch.
extern const char16_t kChannelSelect[];

// What a table holds besides its plain rows: one more row with a large value.
enum class LargeValue {
    None,
    UnusedColumn,  // a 1 MB text in a column the dialog does not read
    DisplayName,   // a 1 MB display name
};

// Bytes of the large value: ASCII text, so as many characters.
inline constexpr int kLargeValueBytes = 1 << 20;

// Writes a table of `rows` plain rows (plus the large row, if any) into a
// new file of `folder` and returns the path the driver opens.
std::string CreateChannelTable(const hostdb::TempFolder& folder, int rows, LargeValue large = LargeValue::None);

class ChannelTable {
public:
    // Connects to a table that CreateChannelTable wrote; `rows` is what it holds.
    ChannelTable(const std::string& driverPath, int rows);

    int Rows() const { return rows_; }
    const std::string& DriverPath() const { return driverPath_; }
    TADOConnection& Connection() { return connection_->Record(); }

private:
    std::string driverPath_;
    int rows_;
    std::unique_ptr<hostdb::HostConnection> connection_;
};

}  // namespace bench
