// Keeps passwords out of messages: a driver may echo parts of the connection
// string in its diagnostics, and those messages end up on screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ado {

// Texts that must never appear in a message.
using Secrets = std::vector<std::u16string>;

// The values of the PWD and PASSWORD attributes (any case, {braced} or not).
Secrets SecretValues(std::u16string_view connectionString);

// Replaces every occurrence of each secret in text with "***".
std::u16string MaskSecrets(std::u16string text, const Secrets& secrets);

// The secrets of a connection string the host may have left null.
Secrets SecretsOf(const char16_t* connectionString);

}  // namespace ado
