// libFuzzer target for the icon file checks. Besides crashes and sanitizer
// reports it checks that every accepted entry lies in the file after the
// directory, that failures are only the two documented ones and match the
// input, and that the chosen entry obeys its rule.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/IconFile.h"

namespace {

// The abort is what makes libFuzzer keep the input as a failure. Unlike assert, the check stays
// active when NDEBUG is defined.
void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "icon file invariant broken: %s\n", what);
        std::abort();
    }
}

// The count is little-endian in bytes 4 and 5, after which come 16 bytes per entry: 02 00 gives 6
// + 32 = 38. The caller must make sure that there are at least 6 bytes.
std::size_t DirectoryEnd(const std::string& bytes) {
    const std::size_t count = static_cast<unsigned char>(bytes[4]) | (static_cast<unsigned char>(bytes[5]) << 8);
    return 6 + 16 * count;
}

// Checks the choice against every entry: one that fits beats one that does not, then the largest
// fitting or the smallest oversized area wins, then the higher bit count. With entries of 16 and
// 32 pixels square, size 24 must give 16, and so must size 8, where neither fits.
void CheckBest(int size, const vcl::IconFileInfo& info) {
    const int best = vcl::BestEntryFor(size, info);
    Require(best >= 0 && static_cast<std::size_t>(best) < info.entries.size(), "best entry out of range");
    const vcl::IconEntry& chosen = info.entries[static_cast<std::size_t>(best)];
    const bool chosenFits = chosen.width <= size && chosen.height <= size;
    for (const vcl::IconEntry& e : info.entries) {
        const bool fits = e.width <= size && e.height <= size;
        Require(!fits || chosenFits, "an entry fits but the chosen one does not");
        if (fits == chosenFits) {
            const int area = e.width * e.height;
            const int chosenArea = chosen.width * chosen.height;
            Require(chosenFits ? area <= chosenArea : area >= chosenArea, "a better sized entry exists");
            if (area == chosenArea) Require(e.bitCount <= chosen.bitCount, "an entry of that size has more bits");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    vcl::IconFileInfo info;
    try {
        info = vcl::ParseIconFile(bytes);
    } catch (const vcl::EInvalidGraphic& e) {
        Require(e.Message() == "Icon image is not valid", "unexpected message for an invalid icon");
        Require(size >= 6, "a file too short for a header called invalid instead of unreadable");
        return 0;
    } catch (const vcl::EReadError& e) {
        Require(e.Message() == "Stream read error", "unexpected message for a read error");
        // The length test comes first because DirectoryEnd reads bytes 4 and 5.
        Require(size < 6 || size < DirectoryEnd(bytes), "read error on a file that holds its directory");
        return 0;
    }

    Require(size >= 6 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1 && bytes[3] == 0, "accepted a non-icon header");
    const std::size_t directoryEnd = DirectoryEnd(bytes);
    Require(!info.entries.empty() && directoryEnd == 6 + 16 * info.entries.size(), "entry count differs from header");
    for (const vcl::IconEntry& e : info.entries) {
        Require(e.offset >= directoryEnd, "image overlaps the directory");
        // Added in 64 bits, since in 32 bits 0xFFFFFFF0 + 0x20 would wrap to 0x10 and pass.
        Require(std::uint64_t{e.offset} + e.size <= size, "image outside the file");
        // Together with the bounds check above, this keeps the 8-byte signature comparison below
        // inside the file.
        Require(e.size >= 8, "image too small");
        Require(e.width >= 1 && e.width <= 256 && e.height >= 1 && e.height <= 256, "size out of range");
        Require(e.png == (std::memcmp(bytes.data() + e.offset, "\x89PNG\r\n\x1A\n", 8) == 0), "PNG flag wrong");
    }
    // Size 0 fits no entry, while 256 and 100000 fit all of them, so both branches of the rule are
    // exercised.
    for (int s : {0, 1, 16, 24, 32, 48, 255, 256, 100000}) CheckBest(s, info);
    return 0;
}
