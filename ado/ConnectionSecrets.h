// Keeps passwords out of messages: a driver may echo parts of the connection
// string in its diagnostics, and those messages end up on screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ado {

// The values of the PWD and PASSWORD attributes (any case, {braced} or not).
std::vector<std::u16string> SecretValues(std::u16string_view connectionString);

// Replaces every occurrence of each secret in text with "***".
std::u16string MaskSecrets(std::u16string text, const std::vector<std::u16string>& secrets);

}  // namespace ado
