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

}  // namespace

std::string WideToAnsi(std::u16string_view text) {
    if (text.empty()) return {};
    auto src = reinterpret_cast<const wchar_t*>(text.data());
    int len = static_cast<int>(text.size());
    int n = WideCharToMultiByte(CP_ACP, 0, src, len, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, src, len, &out[0], n, nullptr, nullptr);
    return out;
}

std::u16string AnsiToWide(std::string_view text) { return ToWide(CP_ACP, text); }
std::u16string Utf8ToWide(std::string_view text) { return ToWide(CP_UTF8, text); }

bool IsLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte) != FALSE; }

}  // namespace vcl
