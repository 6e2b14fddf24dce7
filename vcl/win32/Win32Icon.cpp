#include "vcl/win32/Win32Icon.h"

#include <vector>

namespace vcl::win32 {
namespace {

constexpr DWORD kIconFormatVersion = 0x00030000;

[[noreturn]] void ThrowInvalidIcon() { throw EInvalidGraphic("Icon image is not valid"); }

}  // namespace

std::unique_ptr<Win32Icon> DecodeIconFile(const std::string& bytes, const IconFileInfo& info) {
    const int best = BestEntryFor(GetSystemMetrics(SM_CXICON), info);
    if (best < 0) ThrowInvalidIcon();
    const IconEntry& entry = info.entries[static_cast<size_t>(best)];
    if (entry.offset > bytes.size() || entry.size > bytes.size() - entry.offset || entry.size == 0)
        ThrowInvalidIcon();
    // The system wants a writable buffer, so it gets a copy of the image.
    std::vector<BYTE> image(bytes.begin() + entry.offset, bytes.begin() + entry.offset + entry.size);
    // Zero sizes: the image's own size.
    UniqueIcon icon(CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE,
                                             kIconFormatVersion, 0, 0, LR_DEFAULTCOLOR));
    if (!icon) ThrowInvalidIcon();
    return std::make_unique<Win32Icon>(std::move(icon));
}

}  // namespace vcl::win32
