/*
 * Gives typed access to a parsed value: each accessor demands the matching kind and otherwise
 * throws EReadError naming the property. Nothing is converted, so a quoted number is no integer.
 */
#include "vcl/LayoutValue.h"

#include <limits>

#include "base/Exception.h"

namespace vcl {
namespace {

[[noreturn]] void ThrowInvalidValue(const std::string& property) {
    throw EReadError("Invalid property value for " + property);
}

}  // namespace

std::int32_t LayoutValue::AsInt32(const std::string& property) const {
    // The parser delivers 64-bit integers, so 2147483648 is rejected here instead of being changed
    // by the cast.
    if (kind != Kind::Integer || integer < std::numeric_limits<std::int32_t>::min() ||
        integer > std::numeric_limits<std::int32_t>::max())
        ThrowInvalidValue(property);
    return static_cast<std::int32_t>(integer);
}

const std::u16string& LayoutValue::AsString(const std::string& property) const {
    if (kind != Kind::String) ThrowInvalidValue(property);
    return text;
}

const std::string& LayoutValue::AsIdentifier(const std::string& property) const {
    if (kind != Kind::Identifier) ThrowInvalidValue(property);
    return identifier;
}

bool LayoutValue::AsBoolean(const std::string& property) const {
    // Case matters: "true" is rejected.
    if (kind == Kind::Identifier && identifier == "True") return true;
    if (kind == Kind::Identifier && identifier == "False") return false;
    ThrowInvalidValue(property);
}

}  // namespace vcl
