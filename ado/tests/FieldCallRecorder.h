// Stands in for the driver manager's row calls while it lives: counts the
// SQLGetData calls of each column and, in the in-order mode, acts as a
// driver that hands out columns in ascending order only: it says so through
// SQL_GETDATA_EXTENSIONS and refuses to go back to an earlier column of a
// row, as such a driver does. The real driver behind serves the data.
#pragma once

#include <map>

#include "ado/RowReadCalls.h"

namespace adotest {

enum class DriverMode { AnyOrder, InOrderOnly };

class FieldCallRecorder {
public:
    explicit FieldCallRecorder(DriverMode mode);
    ~FieldCallRecorder();
    FieldCallRecorder(const FieldCallRecorder&) = delete;
    FieldCallRecorder& operator=(const FieldCallRecorder&) = delete;

    // SQLGetData calls for the column (1-based) since the start, all rows.
    int Calls(int column) const;
    int TotalCalls() const;
    // Reads refused for going back to an earlier column.
    int Refused() const { return refused_; }

private:
    static SQLRETURN SQL_API Fetch(SQLHSTMT statement);
    static SQLRETURN SQL_API GetData(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT type,
                                     SQLPOINTER buffer, SQLLEN capacity, SQLLEN* indicator);
    static SQLRETURN SQL_API GetInfo(SQLHDBC connection, SQLUSMALLINT type, SQLPOINTER value,
                                     SQLSMALLINT capacity, SQLSMALLINT* length);

    DriverMode mode_;
    ado::RowReadCalls saved_;
    std::map<int, int> calls_;
    int lastColumn_ = 0;  // since the last fetch
    int refused_ = 0;
};

}  // namespace adotest
