// Conversions between 16-bit text and 8-bit text in the system code page
// (code page 936 where the tests run). Unconvertible characters become '?'.
#pragma once

#include <string>
#include <string_view>

namespace vcl {

std::string WideToAnsi(std::u16string_view text);
std::u16string AnsiToWide(std::string_view text);
std::u16string Utf8ToWide(std::string_view text);

// True when the byte starts a double-byte character of the system code page.
bool IsLeadByte(unsigned char byte);

}  // namespace vcl
