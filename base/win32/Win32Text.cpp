// Text conversions through the system's own tables (CP_ACP).
#include <windows.h>

#include "base/Text.h"

namespace vcl {
namespace {

std::u16string ToWide(UINT codePage, std::string_view text) {
    if (text.empty()) return {};
    int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::u16string out(static_cast<size_t>(n), u'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()),
                        reinterpret_cast<wchar_t*>(&out[0]), n);
    return out;
}

// Texts up to this many units are converted in one call into the stack.
constexpr std::size_t kShortTextUnits = 256;

}  // namespace

std::string WideToAnsi(std::u16string_view text) {
    if (text.empty()) return {};
    auto src = reinterpret_cast<const wchar_t*>(text.data());
    int len = static_cast<int>(text.size());
    if (text.size() <= kShortTextUnits) {
        // Two bytes per unit hold any text in a double-byte code page such
        // as 936, so no measuring call is needed. A code page with longer
        // sequences fails here with ERROR_INSUFFICIENT_BUFFER and is measured.
        char buffer[2 * kShortTextUnits + 1];
        int n = WideCharToMultiByte(CP_ACP, 0, src, len, buffer, static_cast<int>(sizeof buffer), nullptr, nullptr);
        if (n > 0) return std::string(buffer, static_cast<std::size_t>(n));
    }
    int n = WideCharToMultiByte(CP_ACP, 0, src, len, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, src, len, &out[0], n, nullptr, nullptr);
    return out;
}

std::u16string AnsiToWide(std::string_view text) { return ToWide(CP_ACP, text); }
std::u16string Utf8ToWide(std::string_view text) { return ToWide(CP_UTF8, text); }

bool IsLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte) != FALSE; }

}  // namespace vcl
