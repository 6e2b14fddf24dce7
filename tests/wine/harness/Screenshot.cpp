/*
 * Copies a screen rectangle into memory and answers questions about its pixels, or writes them out
 * as a bitmap file. Every capture goes through OfRect, which returns an empty Screenshot when a
 * step fails. The capture remembers its screen origin, so callers keep using screen coordinates
 * throughout. Since it reads the screen and not the window, anything covering a window is captured
 * too.
 */
#include "tests/wine/harness/Screenshot.h"

#include <cstdio>
#include <cstring>

#include "tests/wine/harness/GdiHandles.h"
#include "tests/wine/harness/MessagePump.h"
#include "tests/wine/harness/WindowQuery.h"

namespace wineharness {

Screenshot Screenshot::OfScreen() {
    // The virtual screen spans all monitors, and its origin is negative when one lies left of or
    // above the primary.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return OfRect(RECT{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                       top + GetSystemMetrics(SM_CYVIRTUALSCREEN)});
}

Screenshot Screenshot::OfRect(const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return Screenshot();

    WindowDc screen(nullptr);
    if (!screen) return Screenshot();
    MemoryDc memory(CreateCompatibleDC(screen.get()));
    if (!memory) return Screenshot();

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Bitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return Screenshot();

    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    {
        SelectionGuard selected(memory.get(), bitmap.get());
        if (!selected.selected()) return Screenshot();
        if (!BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY | CAPTUREBLT))
            return Screenshot();
        // GDI may batch drawing calls; the section's memory may be read directly only after a
        // flush.
        GdiFlush();
        std::memcpy(pixels.data(), bits, pixels.size() * sizeof(uint32_t));
    }
    // The top byte of a 32-bit BI_RGB pixel carries no colour. Clearing it gives each colour one
    // fixed value.
    for (auto& pixel : pixels) pixel &= 0x00FFFFFFu;
    return Screenshot(POINT{area.left, area.top}, width, height, std::move(pixels));
}

Screenshot Screenshot::OfWindow(HWND window) { return OfRect(WindowRectOnScreen(window)); }

Screenshot Screenshot::OfClientArea(HWND window) { return OfRect(ClientRectOnScreen(window)); }

COLORREF Screenshot::PixelAt(int screenX, int screenY) const {
    // With origin (100, 50) and width 200, screen point (103, 52) becomes x 3, y 2 and index 2 *
    // 200 + 3 = 403.
    const int x = screenX - origin_.x;
    const int y = screenY - origin_.y;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
    const uint32_t pixel = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    // DIB pixels are 0x00RRGGBB; COLORREF is 0x00BBGGRR.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// Right and bottom are exclusive. Points outside the capture read as CLR_INVALID, so they match no
// real colour.
int Screenshot::CountPixels(const RECT& area, COLORREF colour) const {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (PixelAt(x, y) == colour) ++count;
    return count;
}

bool Screenshot::SaveBmp(const std::string& path) const {
    if (empty()) return false;
    // Rows of 4-byte pixels are already aligned as BMP requires, so the pixel vector can be
    // written as one block without padding.
    const DWORD pixelBytes = static_cast<DWORD>(pixels_.size() * sizeof(uint32_t));
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + pixelBytes;
    header.biSize = sizeof header;
    header.biWidth = width_;
    header.biHeight = -height_;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = pixelBytes;

    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    bool written = std::fwrite(&file, sizeof file, 1, out) == 1 && std::fwrite(&header, sizeof header, 1, out) == 1 &&
                   std::fwrite(pixels_.data(), pixelBytes, 1, out) == 1;
    // fclose stands first so that it runs even after a failed write. It also flushes, so its
    // failure counts as a failed save.
    written = (std::fclose(out) == 0) && written;
    return written;
}

bool WaitForPixel(POINT screenPoint, COLORREF colour, int timeoutMs) {
    const RECT onePixel{screenPoint.x, screenPoint.y, screenPoint.x + 1, screenPoint.y + 1};
    // Each poll takes a fresh capture. A failed one reads as CLR_INVALID and the wait goes on.
    return PumpUntil([&] { return Screenshot::OfRect(onePixel).PixelAt(screenPoint) == colour; }, timeoutMs);
}

std::string ColourName(COLORREF colour) {
    if (colour == CLR_INVALID) return "CLR_INVALID";
    // Seven characters and the terminator.
    char name[8];
    std::snprintf(name, sizeof name, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return name;
}

}  // namespace wineharness
