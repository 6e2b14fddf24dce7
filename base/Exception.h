// The library's failure type: every failure the library reports carries an
// 8-bit message in the system code page. Failures of any other C++ type are
// "other kinds" and are never caught by the guards that take this one.
#pragma once

#include <string>
#include <utility>

namespace vcl {

class Exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    virtual ~Exception() = default;
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// A resource the library needs is not in its module.
class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

// A layout or a stream could not be read.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// A file could not be opened.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A database operation failed.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// A processor fault or another system exception raised during a call.
class EExternal : public Exception {
public:
    using Exception::Exception;
};

}  // namespace vcl
