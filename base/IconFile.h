// Checks a Windows icon file (.ico) before anything decodes it, and picks the
// image to use for a size. Pure byte checks: the images themselves are
// decoded elsewhere (by the system).
//
// Layout, little-endian:
//   header  6 bytes: reserved (0), type (1 = icon, 2 = cursor), count
//   entry  16 bytes each: width, height (0 means 256), colour count,
//          reserved, planes (2 bytes), bit count (2), image size (4),
//          image offset (4)
//   images: a PNG stream or a DIB starting with a BITMAPINFOHEADER.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Exception.h"

namespace vcl {

// A graphic's bytes are not an image of the kind expected.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

struct IconEntry {
    int width = 0;          // 1..256
    int height = 0;         // 1..256
    int colorCount = 0;     // as in the directory; 0 for 256 colours or more
    int bitCount = 0;       // bits per pixel; taken from the image when the directory says 0
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    bool png = false;       // the image is a PNG stream, else a DIB
};

struct IconFileInfo {
    std::vector<IconEntry> entries;  // in file order, never empty
};

// Throws EReadError("Stream read error") if the header or the directory is
// cut short, EInvalidGraphic("Icon image is not valid") if the header is not
// an icon's (a cursor's included), the file holds no image, or an image lies
// outside the file, overlaps the directory or is too small to be one.
IconFileInfo ParseIconFile(const std::string& bytes);

// The entry to draw at size x size pixels: the largest that fits (more bits
// breaks a tie, then the earlier entry); if none fits, the smallest. -1 if
// there are no entries.
int BestEntryFor(int size, const IconFileInfo& info);

}  // namespace vcl
