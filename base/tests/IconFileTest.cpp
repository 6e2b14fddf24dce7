/*
 * Drives ParseIconFile and BestEntryFor with tables of in-memory cases, plus two icon files read
 * from disk. Parse rows are raw bytes or icons built by Icon, often with a few bytes then
 * overwritten through With to break one rule. The loops name their row through SCOPED_TRACE, so a
 * failure message shows which case it was. The choice table fills in entries by hand without the
 * parser; the last test feeds parsed entries to BestEntryFor.
 */
#include "base/IconFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fixtures/icons/IconFileBytes.h"

namespace {

using testicons::Dib;
using testicons::EntryAt;
using testicons::Image;
using testicons::OffsetField;
using testicons::Png;
using testicons::PutU16;
using testicons::PutU32;
using testicons::SizeField;

// The reject table passes types 0, 2 and 0x101; the last has a low byte of 1, so it would slip
// past a check of that byte alone.
std::string Icon(const std::vector<Image>& images, std::uint32_t type = 1) { return testicons::IconFile(images, type); }

// The usual starting point: two entries, so the directory ends at 6 + 2 * 16 = 38, with the 16x16
// image as entry 0 and the 32x32 one as entry 1.
std::string Icon16And32() { return Icon({{16, 16, 0, 32, Dib(16, 16, 32)}, {32, 32, 0, 32, Dib(32, 32, 32)}}); }

// Takes the string by value, so the change works on a copy and the call can sit inside a table
// row.
std::string With(std::string s, const std::function<void(std::string&)>& change) {
    change(s);
    return s;
}

// ---- rejected files ----

enum class Failure { kStreamRead, kInvalid };

struct RejectRow {
    const char* what;
    std::string bytes;
    Failure failure;
};

// Strings holding zero bytes are given with their length, since a plain literal would end at the
// first zero. Offset 22 in the one-image rows is 6 + 16, the end of a one-entry directory, where
// the image starts; 22 + 12 is the IHDR name, behind 8 bytes of signature and 4 of length.
const std::vector<RejectRow>& RejectRows() {
    static const std::vector<RejectRow> rows = {
        {"empty", "", Failure::kStreamRead},
        {"3 bytes", std::string("\0\0\1", 3), Failure::kStreamRead},
        {"5 bytes", std::string("\0\0\1\0\1", 5), Failure::kStreamRead},
        {"5 bytes of a cursor: too short comes first", std::string("\0\0\2\0\1", 5), Failure::kStreamRead},
        {"cursor (type 2)", Icon({{16, 16, 0, 32, Dib(16, 16, 32)}}, 2), Failure::kInvalid},
        {"type 0", Icon({{16, 16, 0, 32, Dib(16, 16, 32)}}, 0), Failure::kInvalid},
        {"type 257 (high byte set)", Icon({{16, 16, 0, 32, Dib(16, 16, 32)}}, 0x101), Failure::kInvalid},
        {"reserved not zero", With(Icon16And32(), [](std::string& s) { PutU16(s, 0, 1); }), Failure::kInvalid},
        {"reserved high byte not zero", With(Icon16And32(), [](std::string& s) { PutU16(s, 0, 0x100); }),
         Failure::kInvalid},
        {"count 0, header only", std::string("\0\0\1\0\0\0", 6), Failure::kInvalid},
        {"count 0 with data after it", With(Icon16And32(), [](std::string& s) { PutU16(s, 4, 0); }), Failure::kInvalid},
        {"header only, count 1", std::string("\0\0\1\0\1\0", 6), Failure::kStreamRead},
        {"directory one byte short", Icon16And32().substr(0, 6 + 32 - 1), Failure::kStreamRead},
        {"count larger than the directory and images",
         With(Icon({{16, 16, 0, 32, Dib(16, 16, 32)}}), [](std::string& s) { PutU16(s, 4, 0xFFFF); }),
         Failure::kStreamRead},
        {"image cut short by one byte", Icon16And32().substr(0, Icon16And32().size() - 1), Failure::kInvalid},
        {"offset past the end",
         With(Icon16And32(), [](std::string& s) { PutU32(s, OffsetField(1), static_cast<std::uint32_t>(s.size() + 1)); }),
         Failure::kInvalid},
        {"offset + size wraps around 32 bits",
         With(Icon16And32(), [](std::string& s) {
             // The end is 0x100000100. In 32 bits it would wrap to 0x100, far below the offset, so
             // this row depends on the parser's 64-bit sum.
             PutU32(s, OffsetField(0), 0xFFFFFF00u);
             PutU32(s, SizeField(0), 0x200u);
         }),
         Failure::kInvalid},
        {"size 0xFFFFFFFF", With(Icon16And32(), [](std::string& s) { PutU32(s, SizeField(1), 0xFFFFFFFFu); }),
         Failure::kInvalid},
        {"offset 0xFFFFFFFF, size 1",
         With(Icon16And32(), [](std::string& s) {
             // The end is 0x100000000, which in 32 bits would wrap to 0 and pass an upper bound
             // check.
             PutU32(s, OffsetField(0), 0xFFFFFFFFu);
             PutU32(s, SizeField(0), 1);
         }),
         Failure::kInvalid},
        {"image inside the header", With(Icon16And32(), [](std::string& s) { PutU32(s, OffsetField(0), 0); }),
         Failure::kInvalid},
        {"image overlapping the directory", With(Icon16And32(), [](std::string& s) { PutU32(s, OffsetField(0), 6 + 32 - 1); }),
         Failure::kInvalid},
        // Entry 1 starts with the bytes 40 0 0 0, which read as a BITMAPINFOHEADER
        // size: only the overlap is wrong with entry 0 pointing there.
        {"image inside the directory that would read as a DIB",
         With(Icon({{16, 16, 0, 32, Dib(16, 16, 32)}, {40, 0, 0, 32, Dib(40, 40, 32)}}),
              [](std::string& s) {
                  // Size 40 is the least the DIB check accepts, and it also holds the header size
                  // of 40 read there, so that check alone would let the row through.
                  PutU32(s, OffsetField(0), static_cast<std::uint32_t>(EntryAt(1)));
                  PutU32(s, SizeField(0), 40);
              }),
         Failure::kInvalid},
        {"image size 0", With(Icon16And32(), [](std::string& s) { PutU32(s, SizeField(0), 0); }), Failure::kInvalid},
        {"DIB smaller than BITMAPINFOHEADER", Icon({{16, 16, 0, 32, Dib(16, 16, 32).substr(0, 39)}}), Failure::kInvalid},
        {"DIB header size 12", With(Icon({{16, 16, 0, 32, Dib(16, 16, 32)}}), [](std::string& s) { PutU32(s, 22, 12); }),
         Failure::kInvalid},
        {"DIB header size larger than the image",
         With(Icon({{16, 16, 0, 32, Dib(16, 16, 32)}}), [](std::string& s) { PutU32(s, 22, 0x10000); }),
         Failure::kInvalid},
        {"PNG signature only", Icon({{16, 16, 0, 32, std::string("\x89PNG\r\n\x1A\n", 8)}}), Failure::kInvalid},
        {"PNG cut inside IHDR", Icon({{16, 16, 0, 32, Png(16, 16, 8, 6).substr(0, 32)}}), Failure::kInvalid},
        {"PNG without IHDR first",
         With(Icon({{16, 16, 0, 32, Png(16, 16, 8, 6)}}), [](std::string& s) { s[22 + 12] = 'X'; }), Failure::kInvalid},
        {"second entry bad, first good",
         With(Icon16And32(), [](std::string& s) { PutU32(s, OffsetField(1), static_cast<std::uint32_t>(s.size())); }),
         Failure::kInvalid},
    };
    return rows;
}

TEST(IconFileParse, RejectedFilesTable) {
    for (const RejectRow& row : RejectRows()) {
        SCOPED_TRACE(row.what);
        // The two exception types are siblings, so the order of the handlers doesn't matter.
        // ADD_FAILURE doesn't end the test, so one accepted file doesn't hide the rows after it.
        try {
            vcl::ParseIconFile(row.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const vcl::EInvalidGraphic& e) {
            EXPECT_EQ(row.failure, Failure::kInvalid) << "EInvalidGraphic: " << e.Message();
            EXPECT_EQ(e.Message(), "Icon image is not valid");
        } catch (const vcl::EReadError& e) {
            EXPECT_EQ(row.failure, Failure::kStreamRead) << "EReadError: " << e.Message();
            EXPECT_EQ(e.Message(), "Stream read error");
        }
    }
}

// ---- accepted files ----

struct Expected {
    // Here bits is the count after the parser's fallback to the image, while colours is the
    // directory's raw value.
    int width, height, colours, bits;
    bool png;
};

// Entries are in file order. Offsets and sizes are left out, as the test reads them back from the
// bytes.
struct AcceptRow {
    const char* what;
    std::string bytes;
    std::vector<Expected> entries;
};

// Where the directory says 0 bits, a PNG gives depth times samples: depth 8 with colour type 2 is
// 8 * 3 = 24, depth 16 with type 6 is 16 * 4 = 64. In the last row entry 1 is moved to 6 + 32 =
// 38, the first offset the parser allows with two entries.
const std::vector<AcceptRow>& AcceptRows() {
    static const std::vector<AcceptRow> rows = {
        {"16x16 and 32x32", Icon16And32(), {{16, 16, 0, 32, false}, {32, 32, 0, 32, false}}},
        {"0 in the directory means 256; PNG image",
         Icon({{0, 0, 0, 32, Png(256, 256, 8, 6)}}), {{256, 256, 0, 32, true}}},
        {"bits from the DIB when the directory says 0", Icon({{32, 32, 16, 0, Dib(32, 32, 4)}}), {{32, 32, 16, 4, false}}},
        {"bits from the PNG when the directory says 0",
         Icon({{48, 48, 0, 0, Png(48, 48, 8, 2)}, {64, 64, 0, 0, Png(64, 64, 16, 6)}}),
         {{48, 48, 0, 24, true}, {64, 64, 0, 64, true}}},
        {"the directory's bit count wins over the image's", Icon({{16, 16, 0, 8, Dib(16, 16, 32)}}), {{16, 16, 0, 8, false}}},
        {"non-square", Icon({{16, 32, 0, 32, Dib(16, 32, 32)}}), {{16, 32, 0, 32, false}}},
        {"DIB with a larger (BITMAPV5) header",
         With(Icon({{16, 16, 0, 32, Dib(16, 16, 32)}}), [](std::string& s) { PutU32(s, 22, 124); }),
         {{16, 16, 0, 32, false}}},
        {"images may share bytes and trailing data is ignored",
         With(Icon16And32() + "trailing", [](std::string& s) { PutU32(s, OffsetField(1), 6 + 32); }),
         {{16, 16, 0, 32, false}, {32, 32, 0, 32, false}}},
    };
    return rows;
}

TEST(IconFileParse, AcceptedFilesTable) {
    for (const AcceptRow& row : AcceptRows()) {
        SCOPED_TRACE(row.what);
        try {
            const vcl::IconFileInfo info = vcl::ParseIconFile(row.bytes);
            // Fatal, because the loop below indexes row.entries by the parsed count; the rest of
            // the table is then not run.
            ASSERT_EQ(info.entries.size(), row.entries.size());
            for (std::size_t i = 0; i < info.entries.size(); ++i) {
                const vcl::IconEntry& got = info.entries[i];
                const Expected& want = row.entries[i];
                SCOPED_TRACE("entry " + std::to_string(i));
                EXPECT_EQ(got.width, want.width);
                EXPECT_EQ(got.height, want.height);
                EXPECT_EQ(got.colorCount, want.colours);
                EXPECT_EQ(got.bitCount, want.bits);
                EXPECT_EQ(got.png, want.png);
                // The entry points where the directory says, inside the file.
                std::uint32_t offset = 0, size = 0;
                // Decodes the little-endian fields apart from the parser, highest byte first: hex
                // bytes 26 00 00 00 give 0 for three steps, then 0x26 = 38.
                for (int b = 3; b >= 0; --b) {
                    offset = (offset << 8) | static_cast<unsigned char>(row.bytes[OffsetField(i) + b]);
                    size = (size << 8) | static_cast<unsigned char>(row.bytes[SizeField(i) + b]);
                }
                EXPECT_EQ(got.offset, offset);
                EXPECT_EQ(got.size, size);
                EXPECT_LE(std::uint64_t{got.offset} + got.size, row.bytes.size());
            }
        } catch (const vcl::Exception& e) {
            ADD_FAILURE() << "rejected: " << e.Message();
        }
    }
}

// The seed icons the fuzzer starts from are real icons.
TEST(IconFileParse, CheckedInSeedIconsAreAccepted) {
    struct Row {
        const char* file;
        std::size_t entries;
    };
    const Row rows[] = {{"valid-16.ico", 1}, {"valid-16-32-png.ico", 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        // Binary mode matters on Windows, where text mode would turn CR LF into LF and take 0x1A
        // as the end of the file; a PNG signature holds both.
        std::ifstream file(std::string(VELMORA_ICON_CORPUS_DIR) + "/" + row.file, std::ios::binary);
        // Without this stop a missing file would be parsed as zero bytes and show up as a read
        // error.
        ASSERT_TRUE(file) << "missing seed";
        std::ostringstream bytes;
        bytes << file.rdbuf();
        EXPECT_EQ(vcl::ParseIconFile(bytes.str()).entries.size(), row.entries);
    }
}

// ---- choosing an entry ----

struct BestRow {
    const char* what;
    std::vector<vcl::IconEntry> entries;  // width, height, colours, bits
    int size;
    int best;
};

// Sets the three fields BestEntryFor reads; the others keep their defaults, so such an entry
// points at no image.
vcl::IconEntry E(int width, int height, int bits) {
    vcl::IconEntry e;
    e.width = width;
    e.height = height;
    e.bitCount = bits;
    return e;
}

TEST(IconFileBestEntry, ChoiceTable) {
    // In the tie row for size 16 nothing fits: best moves from 0 to 1 on smaller area, to 2 on
    // more bits, and stays there. In the non-square row for size 24, 16x32 has an area of 512,
    // below 24 * 24 = 576, yet fails on height, so comparing areas couldn't stand in for the fit
    // test.
    const BestRow rows[] = {
        {"no entries", {}, 16, -1},
        {"exact fit", {E(16, 16, 32), E(32, 32, 32)}, 16, 0},
        {"exact fit, larger one", {E(16, 16, 32), E(32, 32, 32)}, 32, 1},
        {"between sizes: the largest that fits", {E(16, 16, 32), E(32, 32, 32)}, 24, 0},
        {"larger than all: the largest", {E(32, 32, 32), E(16, 16, 32), E(48, 48, 32), E(24, 24, 32)}, 256, 2},
        {"smaller than all: the smallest", {E(64, 64, 32), E(32, 32, 32), E(48, 48, 32)}, 16, 1},
        {"smaller than all: more bits breaks the tie", {E(64, 64, 8), E(48, 48, 4), E(48, 48, 32), E(48, 48, 8)}, 16, 2},
        {"same size: more bits", {E(32, 32, 4), E(32, 32, 32), E(32, 32, 8)}, 32, 1},
        {"same size and bits: the earlier", {E(32, 32, 32), E(32, 32, 32)}, 32, 0},
        {"a larger image with more bits does not beat one that fits", {E(16, 16, 4), E(32, 32, 32)}, 20, 0},
        {"size wins over bits among those that fit", {E(16, 16, 32), E(32, 32, 4)}, 32, 1},
        {"non-square: both sides must fit", {E(16, 32, 32), E(32, 16, 32), E(24, 24, 8)}, 24, 2},
        {"256 counts as 256", {E(256, 256, 32), E(48, 48, 32)}, 255, 1},
        {"size 0: the smallest", {E(32, 32, 32), E(16, 16, 32)}, 0, 1},
    };
    for (const BestRow& row : rows) {
        SCOPED_TRACE(row.what);
        vcl::IconFileInfo info;
        info.entries = row.entries;
        EXPECT_EQ(vcl::BestEntryFor(row.size, info), row.best);
    }
}

TEST(IconFileBestEntry, ParsedFilePicksByBitsFromTheImage) {
    // Both 32x32; the directory says 0 bits for both, the images 4 and 32.
    const vcl::IconFileInfo info =
        vcl::ParseIconFile(Icon({{32, 32, 16, 0, Dib(32, 32, 4)}, {32, 32, 0, 0, Dib(32, 32, 32)}, {16, 16, 0, 32, Dib(16, 16, 32)}}));
    // The bit counts come out as 4 and 32; were they left at 0, the tie would go to entry 0.
    EXPECT_EQ(vcl::BestEntryFor(32, info), 1);
    // At 16 neither 32x32 entry fits, so their bits don't count.
    EXPECT_EQ(vcl::BestEntryFor(16, info), 2);
}

}  // namespace
