// Headless text conversions: the system code page is fixed at 936 (GBK), as on
// the machines where the dialog runs, so tests see the same bytes.
#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#include "base/Text.h"

namespace vcl {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts unit by unit on failure so that one bad character costs one '?'.
    std::string Run(const char* in, size_t inBytes, size_t unit, const std::string& replacement) {
        std::string out;
        out.resize(inBytes * 2 + 16);
        char* src = const_cast<char*>(in);
        size_t srcLeft = inBytes;
        size_t used = 0;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (srcLeft > 0) {
            if (out.size() - used < 16) out.resize(out.size() * 2);
            char* dst = &out[used];
            size_t dstLeft = out.size() - used;
            size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            used = out.size() - dstLeft;
            if (r != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ or EINVAL: skip one unit and put the replacement in.
            size_t skip = srcLeft < unit ? srcLeft : unit;
            src += skip;
            srcLeft -= skip;
            if (out.size() - used < replacement.size()) out.resize(out.size() * 2);
            out.replace(used, replacement.size(), replacement);
            used += replacement.size();
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize(used);
        return out;
    }

private:
    iconv_t cd_;
};

// Opening a converter costs more than converting a short text: each
// direction is opened once per thread and reset before every text.
Converter& WideToGbk() {
    thread_local Converter converter("GBK", "UTF-16LE");
    return converter;
}

bool IsAscii(std::u16string_view text) {
    for (char16_t c : text)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

std::string WideToAnsi(std::u16string_view text) {
    if (text.empty()) return {};
    // GBK keeps ASCII as it is.
    if (IsAscii(text)) return std::string(text.begin(), text.end());
    return WideToGbk().Run(reinterpret_cast<const char*>(text.data()), text.size() * 2, 2, "?");
}

static std::u16string BytesToWide(const std::string& bytes) {
    std::u16string out(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return out;
}

std::u16string AnsiToWide(std::string_view text) {
    if (text.empty()) return {};
    Converter c("UTF-16LE", "GBK");
    return BytesToWide(c.Run(text.data(), text.size(), 1, std::string("?\0", 2)));
}

std::u16string Utf8ToWide(std::string_view text) {
    if (text.empty()) return {};
    Converter c("UTF-16LE", "UTF-8");
    return BytesToWide(c.Run(text.data(), text.size(), 1, std::string("?\0", 2)));
}

bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

}  // namespace vcl
