#include "ado/ColumnNames.h"

#include "base/Text.h"

namespace ado {
namespace {

char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::u16string Lowered(std::u16string text) {
    for (char16_t& c : text) c = AsciiLower(c);
    return text;
}

}  // namespace

void ColumnNames::Add(std::u16string_view name) { lowered_.push_back(Lowered(std::u16string(name))); }

std::size_t ColumnNames::Find(std::string_view wanted) const {
    // The names asked for are ASCII: an ASCII byte is the same character in
    // UTF-16, so they are compared as they are, with no conversion.
    if (IsAscii(wanted)) {
        for (std::size_t i = 0; i < lowered_.size(); ++i) {
            const std::u16string& name = lowered_[i];
            if (name.size() != wanted.size()) continue;
            std::size_t k = 0;
            while (k < name.size() && name[k] == AsciiLower(static_cast<char16_t>(wanted[k]))) ++k;
            if (k == name.size()) return i;
        }
        return npos;
    }
    // Other names are converted once, then compared as UTF-16.
    const std::u16string wide = Lowered(vcl::AnsiToWide(wanted));
    for (std::size_t i = 0; i < lowered_.size(); ++i)
        if (lowered_[i] == wide) return i;
    return npos;
}

}  // namespace ado
