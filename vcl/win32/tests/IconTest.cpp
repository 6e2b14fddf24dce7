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
#include "tests/fixtures/icons/IconFileBytes.h"
#include "vcl/win32/Win32Icon.h"
#include "vcl/win32/tests/TestForm.h"
#include "vcl/win32/tests/Win32TestSupport.h"

namespace backendtest {
namespace {

using vcl::win32::UniqueBitmap;
using vcl::win32::UniqueMemoryDc;
using vcl::win32::WindowDc;

// Describes an image to build, in pixels. For BrokenPng the size and colour are not used, since
// its bytes are the same for every such image.
struct IconImage {
    int size;
    COLORREF color;
    enum Kind { Good, BadCompression, CutShort, BrokenPng } kind = Good;
};

// One image: a 32-bit DIB of one opaque colour and an empty mask, or one
// the system cannot decode.
std::string ImageBytes(const IconImage& image) {
    // The 29 bytes kept are the 8 of the signature, 4 of the chunk length, 4 of the chunk type and
    // 13 of header data. The filler begins where the checksum belongs.
    if (image.kind == IconImage::BrokenPng) {
        // Signature and IHDR, then neither a checksum nor image data.
        return testicons::Png(32, 32, 8, 6).substr(0, 29) + std::string(40, '\x09');
    }
    // COLORREF has red in its lowest byte, a 32-bit DIB pixel has blue there, so the channels are
    // put together anew. RGB(200, 100, 0) becomes 0xFFC86400, with the top byte as full alpha.
    const std::uint32_t opaque = 0xFF000000u | (GetRValue(image.color) << 16) | (GetGValue(image.color) << 8) |
                                 GetBValue(image.color);
    std::string dib = testicons::Dib(image.size, image.size, 32, opaque);
    // Offset 16 in a BITMAPINFOHEADER is the compression field; the rest of the image stays well
    // formed.
    if (image.kind == IconImage::BadCompression) testicons::PutU32(dib, 16, 9);
    // Leaves the 40-byte header and 20 bytes after it, room for five 32-bit pixels, while the
    // header still announces the full size.
    if (image.kind == IconImage::CutShort) dib.resize(60);
    return dib;
}

std::string IconFileBytes(const std::vector<IconImage>& images) {
    std::vector<testicons::Image> entries;
    for (const IconImage& image : images) entries.push_back({image.size, image.size, 0, 32, ImageBytes(image)});
    return testicons::IconFile(entries);
}

// The defaults are what Inspect returns when the icon can't be queried: a width of 0 matches no
// image of the cases, so the comparison fails instead of passing by accident.
struct DecodedIcon {
    int width = 0;
    COLORREF centre = CLR_INVALID;
};

// The icon's size and the colour it draws with in its middle.
DecodedIcon Inspect(HICON icon) {
    DecodedIcon decoded;
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return decoded;
    // GetIconInfo hands out new bitmaps that the caller must delete, so both are taken over at
    // once.
    UniqueBitmap color(info.hbmColor), mask(info.hbmMask);
    BITMAP bitmap{};
    // An icon without a colour bitmap has its size in the mask, which is then twice as high; only
    // the width is read, so either bitmap will do.
    GetObjectA(color ? color.get() : mask.get(), sizeof bitmap, &bitmap);
    decoded.width = bitmap.bmWidth;

    WindowDc screen(nullptr);
    UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    // Made compatible with the screen and not with the memory DC: a new memory DC holds a
    // monochrome bitmap, and a canvas made from it would lose the colours.
    UniqueBitmap canvas(CreateCompatibleBitmap(screen.get(), decoded.width, decoded.width));
    vcl::win32::SelectedObject selected(memory.get(), canvas.get());
    // Zero width and height without DI_DEFAULTSIZE draw the icon at its real size, so the pixel
    // read next, (16, 16) for a 32 pixel icon, is its middle.
    DrawIconEx(memory.get(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    decoded.centre = GetPixel(memory.get(), decoded.width / 2, decoded.width / 2);
    return decoded;
}

// The cast to a reference throws std::bad_cast for an icon of another kind. The handle still
// belongs to the icon, which must outlive its use.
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

// With a system size of 32, LargestThatFits offers 48, 24 and 16 and expects 24, while
// SmallestWhenNoneFits offers 64 and 48 and expects 48. ChosenImageIsNotADib also holds a good
// smaller image: the choice is made by size alone, and a failure does not fall back to another
// image.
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
    // Parsed outside the try block: the file's directory must be readable even when an image is
    // broken, and only DecodeIcon may raise the expected failure.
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
    // Declared before the form and the peer, so the icon outlives the window that has been given
    // its handle.
    std::unique_ptr<vcl::NativeIcon> icon = Platform().DecodeIcon(bytes, vcl::ParseIconFile(bytes));
    TTestForm form;
    std::unique_ptr<vcl::FormPeer> peer = Platform().CreateFormPeer(form, nullptr);
    HWND window = static_cast<HWND>(peer->Handle());
    // Passes a plain pointer, so the test keeps ownership. Both window icons are expected to be
    // this same handle, with no separate small one.
    peer->ApplyIcon(icon.get());
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_BIG, 0)), HandleOf(*icon));
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_SMALL, 0)), HandleOf(*icon));
    peer->ApplyIcon(nullptr);
    // WM_GETICON answers 0 when no icon is set for that size, so both must have been cleared, not
    // just the big one.
    EXPECT_EQ(SendMessageA(window, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_EQ(SendMessageA(window, WM_GETICON, ICON_SMALL, 0), 0);
}

}  // namespace
}  // namespace backendtest
