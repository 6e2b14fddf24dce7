/*
 * Puts static functions into the call table that ado::CurrentRowReadCalls() returns, and puts the
 * saved table back on destruction. The functions have no object argument, so they reach the
 * recorder through the file's active pointer, which limits the process to one recorder at a time.
 * Each function forwards to the saved call, except when GetData refuses a column.
 */
#include "ado/tests/FieldCallRecorder.h"

#include <stdexcept>

namespace adotest {
namespace {
FieldCallRecorder* active = nullptr;
}

FieldCallRecorder::FieldCallRecorder(DriverMode mode) : mode_(mode), saved_(ado::CurrentRowReadCalls()) {
    // Throwing before the table is touched leaves the first recorder installed, as no destructor
    // runs for this object.
    if (active) throw std::logic_error("one FieldCallRecorder at a time");
    active = this;
    ado::CurrentRowReadCalls() = {&Fetch, &GetData, &GetInfo};
}

FieldCallRecorder::~FieldCallRecorder() {
    ado::CurrentRowReadCalls() = saved_;
    active = nullptr;
}

int FieldCallRecorder::Calls(int column) const {
    auto it = calls_.find(column);
    return it == calls_.end() ? 0 : it->second;
}

int FieldCallRecorder::TotalCalls() const {
    int total = 0;
    for (const auto& entry : calls_) total += entry.second;
    return total;
}

SQLRETURN SQL_API FieldCallRecorder::Fetch(SQLHSTMT statement) {
    active->lastColumn_ = 0;
    return active->saved_.fetch(statement);
}

SQLRETURN SQL_API FieldCallRecorder::GetData(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT type,
                                             SQLPOINTER buffer, SQLLEN capacity, SQLLEN* indicator) {
    FieldCallRecorder& self = *active;
    ++self.calls_[column];
    // Reading the same column again is allowed, because a long value arrives over several calls. A
    // refused read is already counted in calls_.
    if (self.mode_ == DriverMode::InOrderOnly && column < self.lastColumn_) {
        ++self.refused_;
        return SQL_ERROR;
    }
    self.lastColumn_ = column;
    return self.saved_.getData(statement, column, type, buffer, capacity, indicator);
}

SQLRETURN SQL_API FieldCallRecorder::GetInfo(SQLHDBC connection, SQLUSMALLINT type, SQLPOINTER value,
                                             SQLSMALLINT capacity, SQLSMALLINT* length) {
    FieldCallRecorder& self = *active;
    SQLRETURN rc = self.saved_.getInfo(connection, type, value, capacity, length);
    if (type == SQL_GETDATA_EXTENSIONS && self.mode_ == DriverMode::InOrderOnly && ado::Succeeded(rc))
        *static_cast<SQLUINTEGER*>(value) &= ~static_cast<SQLUINTEGER>(SQL_GD_ANY_ORDER);
    return rc;
}

}  // namespace adotest
