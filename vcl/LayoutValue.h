// One property value as a layout stores it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

struct LayoutValue {
    enum class Kind { Integer, String, Identifier, Set, Binary, Collection };
    Kind kind = Kind::Integer;
    std::int64_t integer = 0;
    std::u16string text;                 // String: 16-bit text
    std::string identifier;              // Identifier: ASCII name
    std::vector<std::string> members;    // Set: ASCII names
    std::string bytes;                   // Binary: the decoded bytes

    std::int32_t AsInt32(const std::string& property) const;
    const std::u16string& AsString(const std::string& property) const;
    const std::string& AsIdentifier(const std::string& property) const;
    bool AsBoolean(const std::string& property) const;
};

}  // namespace vcl
