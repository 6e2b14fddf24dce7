/*
 * Reads an icon file's directory from a byte string, refuses files whose structure doesn't hold,
 * and chooses among the entries by size. ParseIconFile checks lengths before it reads: the header,
 * then the directory, then each image's range, and only then does CheckImage look into the image.
 * The little-endian readers do no bounds checks, so that order must stay. BestEntryFor works on
 * the parsed entries alone.
 */
#include "base/IconFile.h"

#include <cstring>

namespace vcl {

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::uint16_t kIconType = 1;
constexpr std::uint32_t kBitmapInfoHeaderSize = 40;
constexpr char kPngSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n'};
// Signature, then the IHDR chunk: length, type, 13 bytes of data, CRC.
constexpr std::uint32_t kPngMinimumSize = 8 + 4 + 4 + 13 + 4;

[[noreturn]] void ThrowStreamReadError() { throw EReadError("Stream read error"); }
[[noreturn]] void ThrowInvalidIcon() { throw EInvalidGraphic("Icon image is not valid"); }

// Callers check that the bytes are there.
std::uint16_t ReadU16(const std::string& bytes, std::size_t at) {
    // Going through unsigned char keeps a byte such as 0x89 from being sign-extended where char is
    // signed, which would set the high bits of the result.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

std::uint32_t ReadU32(const std::string& bytes, std::size_t at) {
    // The high half is widened to 32 bits before the shift; a 16-bit value would be promoted to
    // int, and 0x8000 shifted by 16 doesn't fit there.
    return static_cast<std::uint32_t>(ReadU16(bytes, at)) |
           (static_cast<std::uint32_t>(ReadU16(bytes, at + 2)) << 16);
}

// Bits per pixel from a PNG's IHDR: bit depth times samples per pixel.
int PngBitsPerPixel(unsigned bitDepth, unsigned colourType) {
    switch (colourType) {
        case 0: return static_cast<int>(bitDepth);      // grey
        case 2: return static_cast<int>(bitDepth * 3);  // RGB
        case 3: return static_cast<int>(bitDepth);      // palette
        case 4: return static_cast<int>(bitDepth * 2);  // grey + alpha
        case 6: return static_cast<int>(bitDepth * 4);  // RGBA
        default: return 0;
    }
}

// Checks the image an entry points at (already known to lie in the file)
// and fills in what the image says about itself.
void CheckImage(const std::string& bytes, IconEntry& entry) {
    const std::size_t at = entry.offset;
    if (entry.size >= sizeof kPngSignature && std::memcmp(bytes.data() + at, kPngSignature, sizeof kPngSignature) == 0) {
        // The 33-byte minimum covers the reads below at 24 and 25, which follow signature 8,
        // length 4, type 4, width 4 and height 4.
        if (entry.size < kPngMinimumSize || bytes.compare(at + 12, 4, "IHDR") != 0) ThrowInvalidIcon();
        entry.png = true;
        if (entry.bitCount == 0) {
            entry.bitCount = PngBitsPerPixel(static_cast<unsigned char>(bytes[at + 24]),
                                             static_cast<unsigned char>(bytes[at + 25]));
        }
        return;
    }
    if (entry.size < kBitmapInfoHeaderSize) ThrowInvalidIcon();
    const std::uint32_t headerSize = ReadU32(bytes, at);
    // Longer headers pass too if they fit in the image; they begin with the same 40 bytes, so the
    // bit count is still at 14.
    if (headerSize < kBitmapInfoHeaderSize || headerSize > entry.size) ThrowInvalidIcon();
    if (entry.bitCount == 0) entry.bitCount = ReadU16(bytes, at + 14);
}

}  // namespace

IconFileInfo ParseIconFile(const std::string& bytes) {
    if (bytes.size() < kHeaderSize) ThrowStreamReadError();
    const std::uint16_t reserved = ReadU16(bytes, 0);
    const std::uint16_t type = ReadU16(bytes, 2);
    const std::uint16_t count = ReadU16(bytes, 4);
    if (reserved != 0 || type != kIconType || count == 0) ThrowInvalidIcon();

    // count is at most 65535, so this cannot overflow.
    const std::size_t directoryEnd = kHeaderSize + kEntrySize * count;
    // Must come before the loop, whose directory reads are unchecked: a count of 2 needs 6 + 32 =
    // 38 bytes.
    if (bytes.size() < directoryEnd) ThrowStreamReadError();

    IconFileInfo info;
    info.entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderSize + kEntrySize * i;
        IconEntry entry;
        const auto width = static_cast<unsigned char>(bytes[at]);
        const auto height = static_cast<unsigned char>(bytes[at + 1]);
        entry.width = width == 0 ? 256 : width;
        entry.height = height == 0 ? 256 : height;
        entry.colorCount = static_cast<unsigned char>(bytes[at + 2]);
        entry.bitCount = ReadU16(bytes, at + 6);
        entry.size = ReadU32(bytes, at + 8);
        entry.offset = ReadU32(bytes, at + 12);

        // Added in 64 bits: offset 0xFFFFFF00 plus size 0x200 is 0x100000100, which 32 bits would
        // wrap to 0x100.
        const std::uint64_t end = std::uint64_t{entry.offset} + entry.size;
        // CheckImage relies on this range check. One bad entry rejects the whole file.
        if (entry.offset < directoryEnd || end > bytes.size()) ThrowInvalidIcon();
        CheckImage(bytes, entry);
        info.entries.push_back(entry);
    }
    return info;
}

int BestEntryFor(int size, const IconFileInfo& info) {
    // Areas are at most 256 * 256, so int arithmetic is safe.
    auto fits = [size](const IconEntry& e) { return e.width <= size && e.height <= size; };
    auto area = [](const IconEntry& e) { return e.width * e.height; };

    int best = -1;
    for (std::size_t i = 0; i < info.entries.size(); ++i) {
        const IconEntry& candidate = info.entries[i];
        if (best < 0) {
            best = static_cast<int>(i);
            continue;
        }
        const IconEntry& current = info.entries[static_cast<std::size_t>(best)];
        bool better = false;
        // Fitting outranks area, and area outranks bits: for size 24, a 16x16 entry beats a 32x32
        // one whichever comes first.
        if (fits(candidate) != fits(current)) {
            better = fits(candidate);
        } else if (area(candidate) != area(current)) {
            // Among those that fit the largest; among those that don't the smallest.
            better = fits(candidate) ? area(candidate) > area(current) : area(candidate) < area(current);
        } else {
            // The strict comparison is what keeps the earlier entry on a full tie.
            better = candidate.bitCount > current.bitCount;
        }
        if (better) best = static_cast<int>(i);
    }
    return best;
}

}  // namespace vcl
