/*
 * Picks the password values out of a connection string and blanks them in message text.
 * SecretValues walks the key=value pairs from left to right and collects what must be hidden;
 * MaskSecrets then puts "***" over those texts. SecretsOf is the entry for a string that may be
 * null.
 */
#include "ado/ConnectionSecrets.h"

namespace ado {
namespace {

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// Returns a view into the caller's characters, which must outlive the result.
std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
    return text;
}

bool IsSecretKey(std::u16string_view key) {
    std::u16string upper;
    for (char16_t c : Trim(key)) upper += AsciiUpper(c);
    return upper == u"PWD" || upper == u"PASSWORD";
}

}  // namespace

Secrets SecretValues(std::u16string_view text) {
    Secrets secrets;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t equals = text.find(u'=', pos);
        if (equals == std::u16string_view::npos) break;
        std::u16string_view key = text.substr(pos, equals - pos);
        std::size_t valueStart = equals + 1;
        while (valueStart < text.size() && (text[valueStart] == u' ' || text[valueStart] == u'\t'))
            ++valueStart;
        std::u16string value;
        std::u16string raw;  // the braced text as written, "}}" and all
        std::size_t next;
        if (valueStart < text.size() && text[valueStart] == u'{') {
            // A braced value may hold ';'; "}}" stands for one '}'.
            std::size_t i = valueStart + 1;
            std::size_t rawEnd = text.size();
            while (i < text.size()) {
                if (text[i] == u'}') {
                    if (i + 1 < text.size() && text[i + 1] == u'}') {
                        value += u'}';
                        i += 2;
                        continue;
                    }
                    rawEnd = i++;
                    break;
                }
                value += text[i++];
            }
            // With PWD={a}}b;c} the loop leaves value as a}b;c and raw becomes a}}b;c, since a
            // message may show either form. Without a closing brace both run to the end of the
            // text.
            raw = std::u16string(text.substr(valueStart + 1, rawEnd - valueStart - 1));
            next = text.find(u';', i);
        } else {
            next = text.find(u';', valueStart);
            std::size_t end = next == std::u16string_view::npos ? text.size() : next;
            value = std::u16string(Trim(text.substr(valueStart, end - valueStart)));
        }
        if (IsSecretKey(key)) {
            if (!value.empty()) secrets.push_back(value);
            // The two are equal unless a "}}" was unescaped, so the usual password is listed once.
            if (!raw.empty() && raw != value) secrets.push_back(raw);
        }
        if (next == std::u16string_view::npos) break;
        pos = next + 1;
    }
    return secrets;
}

std::u16string MaskSecrets(std::u16string text, const Secrets& secrets) {
    for (const std::u16string& secret : secrets) {
        // Empty text is found at every position, so replacing it would never finish.
        if (secret.empty()) continue;
        // The search goes on behind the three asterisks, so a secret of "*" is not found again in
        // its own mask.
        for (std::size_t at = text.find(secret); at != std::u16string::npos;
             at = text.find(secret, at + 3)) {
            text.replace(at, secret.size(), u"***");
        }
    }
    return text;
}

Secrets SecretsOf(const char16_t* connectionString) {
    return connectionString ? SecretValues(connectionString) : Secrets{};
}

}  // namespace ado
