// Reading a field's text as a 32-bit integer.
#pragma once

#include <cstdint>
#include <string_view>

namespace ado {

// True when text is a whole decimal number in the range of int32_t: an
// optional sign and digits, with blanks (space or tab) allowed around it.
bool ParseInt32(std::u16string_view text, std::int32_t& value);

}  // namespace ado
