// Screenshots read what the X server shows, in screen coordinates.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>

#include "tests/wine/harness/Artefacts.h"
#include "tests/wine/harness/Screenshot.h"
#include "tests/wine/harness/WindowQuery.h"
#include "tests/wine/harness/selftest/ProbeFixture.h"

namespace {

using namespace wineharness;
using wineharness_test::ProbeFixture;
using wineharness_test::ProbeWindow;

// One pixel to look up, as an offset from the swatch's corner, so the same table serves wherever
// the probe window stands on the screen.
struct PixelCase {
    const char* where;
    int dx;  // offset from the swatch's top-left corner
    int dy;
    COLORREF expected;
};

// The swatch is 80 by 80 (300 to 380 across, 20 to 100 down) and its right and bottom edges are
// exclusive. Offset 79 is therefore the last pixel inside, while -1 and 80 are the first ones
// outside, so a shot shifted by a single pixel fails at least one case.
const std::vector<PixelCase>& SwatchEdges() {
    static const std::vector<PixelCase> cases = {
        {"top-left corner", 0, 0, ProbeWindow::kSwatchColour},
        {"centre", 40, 40, ProbeWindow::kSwatchColour},
        {"bottom-right corner", 79, 79, ProbeWindow::kSwatchColour},
        {"left of it", -1, 0, ProbeWindow::kBackgroundColour},
        {"above it", 0, -1, ProbeWindow::kBackgroundColour},
        {"right of it", 80, 40, ProbeWindow::kBackgroundColour},
        {"below it", 40, 80, ProbeWindow::kBackgroundColour},
    };
    return cases;
}

TEST_F(ProbeFixture, ScreenShowsThePaintedSwatchExactly) {
    const RECT swatch = probe->SwatchOnScreen();
    const Screenshot screen = Screenshot::OfScreen();
    ASSERT_FALSE(screen.empty());
    EXPECT_EQ(screen.width(), GetSystemMetrics(SM_CXSCREEN));
    for (const auto& c : SwatchEdges()) {
        const COLORREF seen = screen.PixelAt(swatch.left + c.dx, swatch.top + c.dy);
        EXPECT_EQ(ColourName(seen), ColourName(c.expected)) << c.where;
    }
    // The table samples three pixels inside; this count needs all 6400 to have the exact colour.
    EXPECT_EQ(screen.CountPixels(swatch, ProbeWindow::kSwatchColour), 80 * 80);
}

// The three shots start at different points, yet the same screen coordinates must find the same
// pixels in each: PixelAt has to take the shot's origin into account.
TEST_F(ProbeFixture, PartialShotsUseScreenCoordinatesToo) {
    const RECT swatch = probe->SwatchOnScreen();
    // The third shot reaches 3 pixels past the swatch on each side, so it is 86 by 86 and the
    // offsets -1 and 80 still fall inside it.
    const std::vector<Screenshot> shots = {
        Screenshot::OfClientArea(probe->window()),
        Screenshot::OfWindow(probe->window()),
        Screenshot::OfRect(RECT{swatch.left - 3, swatch.top - 3, swatch.right + 3, swatch.bottom + 3}),
    };
    for (size_t i = 0; i < shots.size(); ++i) {
        // Names the failing shot by its place in the list: 0 is the client area, 1 the whole
        // window, 2 the rectangle.
        SCOPED_TRACE("shot " + std::to_string(i));
        ASSERT_FALSE(shots[i].empty());
        for (const auto& c : SwatchEdges())
            EXPECT_EQ(ColourName(shots[i].PixelAt(swatch.left + c.dx, swatch.top + c.dy)), ColourName(c.expected))
                << c.where;
        // Columns are valid from origin.x to origin.x + width - 1; the neighbours on both sides
        // must give CLR_INVALID instead of a pixel from another row.
        EXPECT_EQ(shots[i].PixelAt(shots[i].origin().x - 1, shots[i].origin().y), CLR_INVALID);
        EXPECT_EQ(shots[i].PixelAt(shots[i].origin().x + shots[i].width(), shots[i].origin().y), CLR_INVALID);
    }
}

TEST_F(ProbeFixture, SavedBitmapHoldsTheSameRowsAndColours) {
    const RECT swatch = probe->SwatchOnScreen();
    // One pixel of background above and to the left, then the swatch.
    const RECT area{swatch.left - 1, swatch.top - 1, swatch.left + 4, swatch.top + 3};
    const Screenshot shot = Screenshot::OfRect(area);
    const std::string path = ArtefactDirectory() + "\\selftest-swatch.bmp";
    ASSERT_TRUE(shot.SaveBmp(path)) << path;

    std::vector<unsigned char> file;
    {
        // The inner block closes the stream before DeleteFileA, which could otherwise fail on a
        // file that is still open.
        std::ifstream in(path, std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_TRUE(DeleteFileA(path.c_str())) << GetLastError();
    // 14 bytes of file header, 40 of info header and 5 x 4 pixels of 4 bytes make 134. This has to
    // be an ASSERT, because the lambdas below index the buffer without a bounds check.
    ASSERT_EQ(file.size(), 14u + 40u + 5u * 4u * 4u);
    // Puts four little-endian bytes together as a signed value: FC FF FF FF gives -4, as the
    // height check needs.
    auto word = [&](size_t at) {
        return static_cast<int32_t>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24);
    };
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(word(10), 54);  // pixel data offset
    EXPECT_EQ(word(18), 5);   // width
    // A negative height means that the top row is stored first, which is why pixel() can count y
    // from the start of the data.
    EXPECT_EQ(word(22), -4);  // top-down
    // Four-byte pixels need no padding at the end of a row, so the position is plain arithmetic:
    // pixel(4, 3) starts at 54 + (3 * 5 + 4) * 4 = 130, the last four bytes of the file.
    auto pixel = [&](int x, int y) {
        const size_t at = 54 + (static_cast<size_t>(y) * 5 + static_cast<size_t>(x)) * 4;
        return RGB(file[at + 2], file[at + 1], file[at]);  // stored blue, green, red
    };
    // The corners tell the directions apart: with the rows upside down (4, 0) would show the
    // swatch, and with the columns mirrored (0, 3) would.
    EXPECT_EQ(ColourName(pixel(0, 0)), ColourName(ProbeWindow::kBackgroundColour));
    EXPECT_EQ(ColourName(pixel(4, 0)), ColourName(ProbeWindow::kBackgroundColour));
    EXPECT_EQ(ColourName(pixel(0, 3)), ColourName(ProbeWindow::kBackgroundColour));
    EXPECT_EQ(ColourName(pixel(1, 1)), ColourName(ProbeWindow::kSwatchColour));
    EXPECT_EQ(ColourName(pixel(4, 3)), ColourName(ProbeWindow::kSwatchColour));
}

TEST(Screenshot, EmptyAreaGivesAnEmptyShot) {
    // No width, no height, and a right edge to the left of the left one.
    const std::vector<RECT> areas = {{10, 10, 10, 20}, {10, 10, 20, 10}, {30, 30, 20, 40}};
    for (const RECT& area : areas) {
        const Screenshot shot = Screenshot::OfRect(area);
        EXPECT_TRUE(shot.empty());
        EXPECT_EQ(shot.PixelAt(area.left, area.top), CLR_INVALID);
        EXPECT_FALSE(shot.SaveBmp(ArtefactDirectory() + "\\never-written.bmp"));
    }
}

}  // namespace
