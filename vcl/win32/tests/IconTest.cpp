// Icons decoded from checked icon files: the image chosen for the system's
// icon size, the images the system refuses, and a form's icons.
#include <gtest/gtest.h>
#include "vcl/win32/Win32Api.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/IconFile.h"
#include "base/win32/Win32Handles.h"
#include "vcl/win32/Win32Icon.h"
#include "vcl/win32/tests/TestForm.h"
#include "vcl/win32/tests/Win32TestSupport.h"

namespace backendtest {
namespace {

using vcl::win32::UniqueBitmap;
using vcl::win32::UniqueMemoryDc;
using vcl::win32::WindowDc;

struct IconImage {
    int size;
    COLORREF color;
    enum Kind { Good, BadCompression, CutShort, BrokenPng } kind = Good;
};

void PutU16(std::string& out, size_t at, std::uint16_t value) {
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>(value >> 8);
}
void PutU32(std::string& out, size_t at, std::uint32_t value) {
    PutU16(out, at, static_cast<std::uint16_t>(value & 0xFFFF));
    PutU16(out, at + 2, static_cast<std::uint16_t>(value >> 16));
}

// One image: a 32-bit DIB of one opaque colour and an empty mask.
std::string ImageBytes(const IconImage& image) {
    if (image.kind == IconImage::BrokenPng) {
        std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
        png += std::string("\0\0\0\x20\0\0\0\x20\x08\x06\0\0\0", 13);
        png += std::string(40, '\x09');  // neither a checksum nor image data
        return png;
    }
    const int s = image.size;
    const size_t pixels = static_cast<size_t>(s) * s * 4, mask = static_cast<size_t>((s + 31) / 32 * 4) * s;
    std::string dib(40 + pixels + mask, '\0');
    PutU32(dib, 0, 40);
    PutU32(dib, 4, static_cast<std::uint32_t>(s));
    PutU32(dib, 8, static_cast<std::uint32_t>(2 * s));
    PutU16(dib, 12, 1);
    PutU16(dib, 14, 32);
    PutU32(dib, 16, image.kind == IconImage::BadCompression ? 9 : 0);
    for (size_t i = 0; i < static_cast<size_t>(s) * s; ++i) {
        dib[40 + 4 * i] = static_cast<char>(GetBValue(image.color));
        dib[40 + 4 * i + 1] = static_cast<char>(GetGValue(image.color));
        dib[40 + 4 * i + 2] = static_cast<char>(GetRValue(image.color));
        dib[40 + 4 * i + 3] = static_cast<char>(0xFF);
    }
    if (image.kind == IconImage::CutShort) dib.resize(60);
    return dib;
}

std::string IconFileBytes(const std::vector<IconImage>& images) {
    std::string file(6 + 16 * images.size(), '\0');
    PutU16(file, 2, 1);
    PutU16(file, 4, static_cast<std::uint16_t>(images.size()));
    for (size_t i = 0; i < images.size(); ++i) {
        const std::string image = ImageBytes(images[i]);
        const size_t entry = 6 + 16 * i;
        file[entry] = static_cast<char>(images[i].size);
        file[entry + 1] = static_cast<char>(images[i].size);
        PutU16(file, entry + 4, 1);
        PutU16(file, entry + 6, 32);
        PutU32(file, entry + 8, static_cast<std::uint32_t>(image.size()));
        PutU32(file, entry + 12, static_cast<std::uint32_t>(file.size()));
        file += image;
    }
    return file;
}

struct DecodedIcon {
    int width = 0;
    COLORREF centre = CLR_INVALID;
};

// The icon's size and the colour it draws with in its middle.
DecodedIcon Inspect(HICON icon) {
    DecodedIcon decoded;
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return decoded;
    UniqueBitmap color(info.hbmColor), mask(info.hbmMask);
    BITMAP bitmap{};
    GetObjectA(color ? color.get() : mask.get(), sizeof bitmap, &bitmap);
    decoded.width = bitmap.bmWidth;

    WindowDc screen(nullptr);
    UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    UniqueBitmap canvas(CreateCompatibleBitmap(screen.get(), decoded.width, decoded.width));
    vcl::win32::SelectedObject selected(memory.get(), canvas.get());
    DrawIconEx(memory.get(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    decoded.centre = GetPixel(memory.get(), decoded.width / 2, decoded.width / 2);
    return decoded;
}

HICON HandleOf(const vcl::NativeIcon& icon) { return dynamic_cast<const vcl::win32::Win32Icon&>(icon).Handle(); }

// Image sizes relative to the system's icon size (32 at 96 DPI), so that the
// cases hold at any screen density.
struct IconImageAt {
    int sizeFromSystem;
    COLORREF color;
    IconImage::Kind kind = IconImage::Good;
};

struct IconCase {
    const char* name;
    std::vector<IconImageAt> images;
    int expected;  // index of the image decoded; -1: decoding fails
};

void PrintTo(const IconCase& c, std::ostream* out) { *out << c.name; }

const IconCase kIconCases[] = {
    {"SystemSizeAmongOthers", {{-16, RGB(255, 0, 0)}, {0, RGB(0, 128, 0)}, {16, RGB(0, 0, 255)}}, 1},
    {"LargestThatFits", {{16, RGB(0, 0, 255)}, {-8, RGB(200, 100, 0)}, {-16, RGB(255, 0, 0)}}, 1},
    {"SmallestWhenNoneFits", {{32, RGB(10, 20, 30)}, {16, RGB(40, 50, 60)}}, 1},
    {"ChosenImageIsNotADib", {{-16, RGB(255, 0, 0)}, {0, 0, IconImage::BadCompression}}, -1},
    {"ChosenImageIsCutShort", {{0, 0, IconImage::CutShort}}, -1},
    {"ChosenImageIsABrokenPng", {{0, 0, IconImage::BrokenPng}}, -1},
};

class Win32BackendIcon : public testing::TestWithParam<IconCase> {};

TEST_P(Win32BackendIcon, DecodesTheImageThatSuitsTheSystemIconSize) {
    const IconCase& c = GetParam();
    const int systemSize = GetSystemMetrics(SM_CXICON);
    std::vector<IconImage> images;
    for (const IconImageAt& image : c.images)
        images.push_back(IconImage{systemSize + image.sizeFromSystem, image.color, image.kind});
    const std::string bytes = IconFileBytes(images);
    const vcl::IconFileInfo info = vcl::ParseIconFile(bytes);
    if (c.expected < 0) {
        try {
            Platform().DecodeIcon(bytes, info);
            ADD_FAILURE() << "decoded an image the system cannot make an icon of";
        } catch (const vcl::EInvalidGraphic& failure) {
            EXPECT_EQ(failure.Message(), "Icon image is not valid");
        }
        return;
    }
    std::unique_ptr<vcl::NativeIcon> icon = Platform().DecodeIcon(bytes, info);
    ASSERT_NE(icon, nullptr);
    const DecodedIcon decoded = Inspect(HandleOf(*icon));
    const IconImage& expected = images[static_cast<size_t>(c.expected)];
    EXPECT_EQ(decoded.width, expected.size);
    EXPECT_EQ(HexColor(decoded.centre), HexColor(expected.color));
}

INSTANTIATE_TEST_SUITE_P(, Win32BackendIcon, testing::ValuesIn(kIconCases),
                         [](const testing::TestParamInfo<IconCase>& info) { return info.param.name; });

TEST(Win32BackendIconOnForm, ApplyIconSetsBothIconsAndNullTakesThemAway) {
    const std::string bytes = IconFileBytes({{GetSystemMetrics(SM_CXICON), RGB(0, 128, 0)}});
    std::unique_ptr<vcl::NativeIcon> icon = Platform().DecodeIcon(bytes, vcl::ParseIconFile(bytes));
    TTestForm form;
    std::unique_ptr<vcl::FormPeer> peer = Platform().CreateFormPeer(form, nullptr);
    HWND window = static_cast<HWND>(peer->Handle());
    peer->ApplyIcon(icon.get());
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_BIG, 0)), HandleOf(*icon));
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_SMALL, 0)), HandleOf(*icon));
    peer->ApplyIcon(nullptr);
    EXPECT_EQ(SendMessageA(window, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_EQ(SendMessageA(window, WM_GETICON, ICON_SMALL, 0), 0);
}

}  // namespace
}  // namespace backendtest
