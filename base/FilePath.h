#pragma once

#include <string>

namespace vcl {

// The path up to and including its last separator ('\' or ':'); the second
// byte of a double-byte character is never taken for a separator.
std::string ExtractFilePath(const std::string& path);

}  // namespace vcl
