#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace vcl {

// Builds a message from a format of our own: each "%s" takes the next
// argument, inserted unchanged (a '%' inside an argument is just a character).
// "%%" is a literal '%'.
std::string FormatMessage(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace vcl
