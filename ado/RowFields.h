// The fields of the row a statement stands on, each read from the driver the
// first time it is asked for and kept until the next fetch. Columns nobody
// asks for are never read, however large they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ado/ConnectionSecrets.h"
#include "ado/FieldReader.h"
#include "ado/OdbcApi.h"

namespace ado {

class RowFields {
public:
    // `anyOrder`: the driver reads columns in any order (SQL_GD_ANY_ORDER).
    RowFields(SQLHSTMT statement, std::size_t columnCount, bool anyOrder, const Secrets& secrets);

    // The statement moves to another row: nothing read so far belongs to it.
    void NewFetch();

    // Column `index` (0-based) of the current row. A column whose read failed
    // fails again with the same message for the rest of the fetch.
    const FieldValue& Value(std::size_t index);

private:
    enum class State { Unread, Read, Failed };
    struct Slot {
        std::uint64_t fetch = 0;  // the fetch that `state` belongs to
        State state = State::Unread;
        FieldValue value;         // storage kept from row to row
        std::string failure;
    };

    State StateOf(const Slot& slot) const { return slot.fetch == fetch_ ? slot.state : State::Unread; }
    void Read(std::size_t index);

    SQLHSTMT statement_;
    bool anyOrder_;
    Secrets secrets_;
    std::vector<Slot> slots_;
    std::uint64_t fetch_ = 1;
    std::size_t nextInOrder_ = 0;  // in-order drivers: the first column not yet passed
};

// Whether the connection's driver reads columns in any order.
bool ReadsColumnsInAnyOrder(SQLHDBC connection);

}  // namespace ado
