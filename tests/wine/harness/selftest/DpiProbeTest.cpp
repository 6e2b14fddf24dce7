// The resolution a prefix reports to programs: 96 in the normal prefix,
// VELMORA_HIDPI_LOGPIXELS in the high-DPI one. The registration sets
// VELMORA_EXPECTED_DPI to what this prefix should report.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>

#include "tests/wine/harness/GdiHandles.h"

namespace {

int ExpectedDpi() {
    const char* value = std::getenv("VELMORA_EXPECTED_DPI");
    return value ? std::atoi(value) : 0;
}

TEST(PrefixDpi, ScreenDcReportsTheConfiguredLogPixels) {
    const int expected = ExpectedDpi();
    ASSERT_GT(expected, 0) << "VELMORA_EXPECTED_DPI is not set";
    // Like the host application, declare DPI awareness; unaware programs
    // may be shown a scaled 96.
    SetProcessDPIAware();
    wineharness::WindowDc screen(nullptr);
    ASSERT_TRUE(screen);
    EXPECT_EQ(GetDeviceCaps(screen.get(), LOGPIXELSX), expected);
    EXPECT_EQ(GetDeviceCaps(screen.get(), LOGPIXELSY), expected);
}

TEST(PrefixDpi, DefaultGuiFontGrowsWithTheDpi) {
    // The message font height follows the DPI: about 12 pt.
    SetProcessDPIAware();
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    const int height = std::abs(metrics.lfMessageFont.lfHeight);
    const int expected = ExpectedDpi();
    // 8-9 pt at the expected DPI, allowing for the rounding of each theme.
    EXPECT_GE(height, 8 * expected / 72) << "message font height " << height;
    EXPECT_LE(height, 10 * expected / 72 + 1) << "message font height " << height;
}

}  // namespace
