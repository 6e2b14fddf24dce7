#pragma once
// Pixels as they are on the screen: a copy of the screen (or part of it)
// taken through GetDC(NULL) + BitBlt into a 32-bit DIB section.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace wineharness {

class Screenshot {
public:
    // Empty; PixelAt answers CLR_INVALID.
    Screenshot() = default;

    static Screenshot OfScreen();
    // area in screen coordinates; clipped by nothing, parts off the screen
    // read as black.
    static Screenshot OfRect(const RECT& area);
    static Screenshot OfWindow(HWND window);        // its window rectangle
    static Screenshot OfClientArea(HWND window);    // its client area

    bool empty() const { return pixels_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    // Screen position of the top-left pixel.
    POINT origin() const { return origin_; }

    // Colour at a point in SCREEN coordinates; CLR_INVALID outside.
    COLORREF PixelAt(int screenX, int screenY) const;
    COLORREF PixelAt(POINT screenPoint) const { return PixelAt(screenPoint.x, screenPoint.y); }

    // Number of pixels in an area (screen coordinates) that have exactly
    // this colour.
    int CountPixels(const RECT& area, COLORREF colour) const;

    // Writes a 32-bit top-down BMP. path is a Windows path.
    bool SaveBmp(const std::string& path) const;

private:
    Screenshot(POINT origin, int width, int height, std::vector<uint32_t> pixels)
        : origin_(origin), width_(width), height_(height), pixels_(std::move(pixels)) {}

    POINT origin_{0, 0};
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;  // 0x00RRGGBB, rows top to bottom
};

// Waits (pumping messages) until the screen shows this colour at the
// point: windows reach the X server a moment after they painted.
bool WaitForPixel(POINT screenPoint, COLORREF colour, int timeoutMs);

// Readable form of a colour for assertion messages: "#RRGGBB".
std::string ColourName(COLORREF colour);

}  // namespace wineharness
