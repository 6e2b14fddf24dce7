// The host's channel table with a given number of rows, in a SQLite file of
// its own, and the host's connection to it (opened before anything is
// timed, as a running host has it open).
#pragma once

#include <memory>
#include <string>

#include "host/HostTypes.h"
#include "tests/fixtures/database/HostDatabase.h"

namespace bench {

// The statement the dialog runs, for the floor's own fetch.
extern const char16_t kChannelSelect[];

class ChannelTable {
public:
    ChannelTable(const hostdb::TempFolder& folder, int rows);

    int Rows() const { return rows_; }
    TADOConnection& Connection() { return connection_->Record(); }

private:
    int rows_;
    std::unique_ptr<hostdb::HostConnection> connection_;
};

}  // namespace bench
