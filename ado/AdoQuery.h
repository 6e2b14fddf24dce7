// A query over the host's ODBC connection, in the shape the dialog uses:
// bind to a connection, set the statement text, open, walk the rows and read
// fields by name. Every failure is a vcl::EDatabaseError (or vcl::Exception)
// whose message is the driver's own diagnostic text where there is one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "host/HostTypes.h"
#include "vcl/Component.h"

namespace ado {

class TADOQuery : public vcl::TComponent {
public:
    TADOQuery();
    ~TADOQuery() override;  // closes the statement and leaves the connection's datasets
    TADOQuery(const TADOQuery&) = delete;
    TADOQuery& operator=(const TADOQuery&) = delete;

    // A layout gives the query its design position only.
    void SetProperty(const std::string& property, const vcl::LayoutValue& value) override {
        if (property != "Left" && property != "Top" && property != "Parameters")
            vcl::TComponent::SetProperty(property, value);
    }

    // Binds to a connection (null unbinds). The query counts itself in
    // connection->DataSetCount while bound. The connection is never closed,
    // freed or replaced by the query.
    void SetConnection(TADOConnection* connection);
    TADOConnection* Connection() const { return connection_; }

    // The statement text, 8-bit in the system code page: the lines added so
    // far joined with "\r\n". Changing it closes an open query.
    void ClearSQL();
    void AddSQL(const std::string& line);
    const std::string& SQL() const { return sql_; }

    bool Active() const;
    // Opens the connection first if it is closed, runs the statement and
    // stands on the first row (or at the end of an empty result). Does
    // nothing when the query is open already.
    void Open();
    void Close();
    bool Eof() const;
    void Next();

    // Reads the named column (ASCII case ignored) of the current row. NULL,
    // and any column once Eof() is true, reads as 0 / "". A missing column or
    // a value that is not a whole 32-bit decimal number throws.
    std::int32_t FieldAsInteger(const std::string& column);
    std::string FieldAsString(const std::string& column);

private:
    struct Cursor;
    TADOConnection* connection_ = nullptr;
    std::string sql_;
    std::size_t lineCount_ = 0;
    std::unique_ptr<Cursor> cursor_;
};

}  // namespace ado
