// Owns one ODBC handle of a fixed kind and frees it when it goes. Move-only.
// release() hands the handle over to a record that outlives the owner (the
// host's connection), after which it is no longer freed here.
#pragma once

#include <utility>

#include "ado/OdbcApi.h"

namespace ado {

template <SQLSMALLINT Kind>
class OdbcHandle {
public:
    OdbcHandle() = default;
    explicit OdbcHandle(SQLHANDLE handle) : handle_(handle) {}
    ~OdbcHandle() { reset(); }

    OdbcHandle(const OdbcHandle&) = delete;
    OdbcHandle& operator=(const OdbcHandle&) = delete;
    OdbcHandle(OdbcHandle&& other) noexcept : handle_(other.release()) {}
    OdbcHandle& operator=(OdbcHandle&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = other.release();
        }
        return *this;
    }

    SQLHANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != SQL_NULL_HANDLE; }

    // The address to pass to SQLAllocHandle; frees what is held first.
    SQLHANDLE* put() {
        reset();
        return &handle_;
    }

    SQLHANDLE release() { return std::exchange(handle_, SQLHANDLE{}); }

    void reset() {
        SQLHANDLE handle = release();
        if (handle == SQL_NULL_HANDLE) return;
        // A connection must be disconnected before it can be freed; on one
        // that never connected this only reports 08003, which is fine.
        if (Kind == SQL_HANDLE_DBC) SQLDisconnect(handle);
        SQLFreeHandle(Kind, handle);
    }

private:
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

using EnvironmentHandle = OdbcHandle<SQL_HANDLE_ENV>;
using ConnectionHandle = OdbcHandle<SQL_HANDLE_DBC>;
using StatementHandle = OdbcHandle<SQL_HANDLE_STMT>;

}  // namespace ado
