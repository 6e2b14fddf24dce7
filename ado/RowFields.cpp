#include "ado/RowFields.h"

#include "ado/RowReadCalls.h"
#include "base/Exception.h"

namespace ado {

RowFields::RowFields(SQLHSTMT statement, std::size_t columnCount, bool anyOrder, const Secrets& secrets)
    : statement_(statement), anyOrder_(anyOrder), secrets_(secrets), slots_(columnCount) {}

void RowFields::NewFetch() {
    ++fetch_;
    nextInOrder_ = 0;
}

const FieldValue& RowFields::Value(std::size_t index) {
    Slot& slot = slots_[index];
    if (StateOf(slot) == State::Unread) {
        if (!anyOrder_) {
            // SQLGetData may skip columns but never go back: the columns
            // passed on the way are read now, since they cannot be later.
            // Every column before nextInOrder_ has been read or has failed.
            for (std::size_t i = nextInOrder_; i < index; ++i) Read(i);
            if (index >= nextInOrder_) nextInOrder_ = index + 1;
        }
        Read(index);
    }
    if (StateOf(slot) == State::Failed) throw vcl::EDatabaseError(slot.failure);
    return slot.value;
}

void RowFields::Read(std::size_t index) {
    Slot& slot = slots_[index];
    if (StateOf(slot) != State::Unread) return;
    slot.fetch = fetch_;
    // A value that failed halfway is never handed out: the driver would go
    // on from where the failure left it.
    slot.state = State::Failed;
    try {
        ReadField(statement_, static_cast<SQLUSMALLINT>(index + 1), secrets_, slot.value);
    } catch (const vcl::Exception& failure) {
        slot.failure = failure.Message();
        throw;
    }
    slot.state = State::Read;
}

bool ReadsColumnsInAnyOrder(SQLHDBC connection) {
    SQLUINTEGER extensions = 0;
    SQLRETURN rc = CurrentRowReadCalls().getInfo(connection, SQL_GETDATA_EXTENSIONS, &extensions,
                                               static_cast<SQLSMALLINT>(sizeof extensions), nullptr);
    // A driver that cannot say is taken to be the strict kind.
    return Succeeded(rc) && (extensions & SQL_GD_ANY_ORDER) != 0;
}

}  // namespace ado
