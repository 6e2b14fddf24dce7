/*
 * Checks the skin file reader and the lifetime promises of the list it hands out. The shipped
 * samples are loaded from disk and compared by name and button colour; tables of valid and
 * malformed text then run through Parse, the valid ones compared in full and the malformed ones by
 * the line number in the message. The last group takes a snapshot of a list, appends to or moves
 * the library, and checks that the old pointers still show the same contents. A new case for the
 * format is normally one more table row.
 */
#include "hostkit/SkinFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Exception.h"

namespace {

using Colours = std::array<std::uint32_t, kSkinStateCount>;

// 0x00BBGGRR, the way the host's records hold a colour.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return (b << 16) | (g << 8) | r; }

// The same colour in all five states, which is what a key with one colour, or one left out, must
// produce.
Colours All(std::uint32_t c) { return {c, c, c, c, c}; }

// Both folders come from the build as string literals, without a slash at the end; the tests add
// it.
const std::string kSamples = VELMORA_SAMPLE_SKINS_DIR;
const std::string kTestData = VELMORA_SKIN_TEST_DATA_DIR;

struct ExpectedObject {
    std::string name;
    Colours face;
    Colours border;
    Colours text;
};

struct ExpectedSkin {
    std::string name;
    std::vector<ExpectedObject> objects;
};

// Plain arrays would be compared by address, so they are turned into std::array first. The
// parameter accepts only arrays of exactly kSkinStateCount elements.
Colours ToArray(const std::uint32_t (&c)[kSkinStateCount]) { return {c[0], c[1], c[2], c[3], c[4]}; }

// Compares the plain view with what it should show, pointer by pointer.
void ExpectList(const TSeSkinList* list, const std::vector<ExpectedSkin>& expected) {
    // An ASSERT in this helper leaves the helper only; the calling test goes on. It is used
    // wherever later lines would follow a null pointer or index past the end.
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count, static_cast<std::int32_t>(expected.size()));
    ASSERT_NE(list->Skins, nullptr);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TSeSkin& skin = list->Skins[i];
        // Adds the skin's index to any failure message raised while this scope lasts.
        SCOPED_TRACE("skin " + std::to_string(i));
        ASSERT_NE(skin.Name, nullptr);
        EXPECT_EQ(std::string(skin.Name), expected[i].name);
        // Must stop here on a mismatch, since the loop below indexes skin.Objects by the expected
        // count.
        ASSERT_EQ(skin.ObjectCount, static_cast<std::int32_t>(expected[i].objects.size()));
        ASSERT_NE(skin.Objects, nullptr);
        for (std::size_t k = 0; k < expected[i].objects.size(); ++k) {
            const TSeSkinObject& object = skin.Objects[k];
            const ExpectedObject& want = expected[i].objects[k];
            SCOPED_TRACE("object " + want.name);
            ASSERT_NE(object.Name, nullptr);
            EXPECT_EQ(std::string(object.Name), want.name);
            EXPECT_EQ(ToArray(object.Face), want.face);
            EXPECT_EQ(ToArray(object.Border), want.border);
            EXPECT_EQ(ToArray(object.Text), want.text);
        }
    }
}

const TSeSkinObject* FindObject(const TSeSkin& skin, const std::string& name) {
    for (std::int32_t i = 0; i < skin.ObjectCount; ++i) {
        // Compares characters, not addresses, because name is a std::string.
        if (name == skin.Objects[i].Name) return &skin.Objects[i];
    }
    return nullptr;
}

// ---- the shipped samples ----

struct SampleRow {
    const char* file;
    const char* name;
    bool hasButton;
    // Read only when hasButton is true; rows without a button hold 0.
    std::uint32_t buttonFace;  // normal state
};

const SampleRow kSampleRows[] = {
    {"ocean.skin", "Ocean", true, Rgb(0x1E, 0x5A, 0xC8)},
    {"ember.skin", "Ember", true, Rgb(0xE6, 0x46, 0x1E)},
    {"moss.skin", "Moss", true, Rgb(0x28, 0xA0, 0x32)},
    {"bare.skin", "Bare", false, 0},
};

TEST(SkinFileSamples, EachSampleHoldsOneSkinWithTheExpectedButtonFace) {
    for (const SampleRow& row : kSampleRows) {
        SCOPED_TRACE(row.file);
        // The list points into this library, so the library must stay alive for as long as the
        // list is used.
        const skin::SkinLibrary library = skin::SkinLibrary::LoadFiles({kSamples + "/" + row.file});
        const TSeSkinList* list = library.List();
        // A failure here ends the whole test, so the rows after it are not checked.
        ASSERT_EQ(list->Count, 1);
        EXPECT_STREQ(list->Skins[0].Name, row.name);
        const TSeSkinObject* button = FindObject(list->Skins[0], "Button");
        // Checks both directions: a button that is missing and one that should not be there. After
        // it, a null button means that the row expects none.
        ASSERT_EQ(button != nullptr, row.hasButton);
        if (button) {
            EXPECT_EQ(button->Face[kSkinStateNormal], row.buttonFace);
            // Every state is written out in the samples: none repeats normal by accident of a default.
            EXPECT_NE(button->Face[kSkinStateHot], button->Face[kSkinStateNormal]);
            EXPECT_NE(button->Face[kSkinStatePressed], button->Face[kSkinStateNormal]);
        } else {
            // A skin without a button must still hold a "Form" object, so an empty skin would not
            // pass for it.
            EXPECT_NE(FindObject(list->Skins[0], "Form"), nullptr);
        }
    }
}

// Screenshot checks tell the skins apart by their button face: keep the
// faces far apart in every pair.
TEST(SkinFileSamples, ButtonFacesAreFarApart) {
    std::vector<std::uint32_t> faces;
    for (const SampleRow& row : kSampleRows) {
        if (row.hasButton) faces.push_back(row.buttonFace);
    }
    // Guards the table itself: with fewer faces the loops below would compare fewer pairs and
    // still pass.
    ASSERT_EQ(faces.size(), 3u);
    for (std::size_t a = 0; a < faces.size(); ++a) {
        for (std::size_t b = a + 1; b < faces.size(); ++b) {
            int largest = 0;
            // Goes through red, green and blue, which lie at bits 0, 8 and 16 of 0x00BBGGRR.
            for (int shift = 0; shift <= 16; shift += 8) {
                const int d = std::abs(static_cast<int>((faces[a] >> shift) & 0xFF) -
                                       static_cast<int>((faces[b] >> shift) & 0xFF));
                largest = d > largest ? d : largest;
            }
            // One channel that differs enough is sufficient. Ocean and Moss are the closest pair:
            // 10 in red, 70 in green and 150 in blue, so their largest difference is 150.
            EXPECT_GE(largest, 120) << "faces " << a << " and " << b;
        }
    }
}

// The files are given in another order than the sample table, so a result sorted by name or by
// table would fail.
TEST(SkinFileSamples, LoadFilesKeepsTheOrderOfTheFiles) {
    const skin::SkinLibrary library = skin::SkinLibrary::LoadFiles(
        {kSamples + "/moss.skin", kSamples + "/bare.skin", kSamples + "/ocean.skin", kSamples + "/ember.skin"});
    const TSeSkinList* list = library.List();
    ASSERT_EQ(list->Count, 4);
    EXPECT_STREQ(list->Skins[0].Name, "Moss");
    EXPECT_STREQ(list->Skins[1].Name, "Bare");
    EXPECT_STREQ(list->Skins[2].Name, "Ocean");
    EXPECT_STREQ(list->Skins[3].Name, "Ember");
    EXPECT_EQ(FindObject(list->Skins[2], "Button")->Face[0], Rgb(0x1E, 0x5A, 0xC8));
}

// ---- reading valid text ----

const std::uint32_t F = skin::kDefaultFace;
// Short names for the defaults keep the expected rows below readable. They come from the header,
// so a changed default changes the expectation with it.
const std::uint32_t B = skin::kDefaultBorder;
const std::uint32_t T = skin::kDefaultText;

struct ParseRow {
    const char* what;
    // A std::string, so that Parse gets the bytes with their length.
    std::string text;
    std::vector<ExpectedSkin> skins;
};

// Each row gives the text and the complete list expected from it, with all five states of each
// key. The table is built on the first call and then reused.
const std::vector<ParseRow>& ParseRows() {
    static const std::vector<ParseRow> rows = {
        {"empty text holds no skins", "", {}},
        {"comments and blank lines only", "; nothing here\n\n   \t\n;skin = Hidden\n", {}},
        {"channel order: #RRGGBB becomes 0x00BBGGRR",
         "skin = A\n[Button]\nface = #112233\n",
         {{"A", {{"Button", All(0x00332211), All(B), All(T)}}}}},
        {"one colour fills every state",
         "skin = A\n[Button]\nface = #102030\nborder = #405060\ntext = #708090\n",
         {{"A", {{"Button", All(Rgb(0x10, 0x20, 0x30)), All(Rgb(0x40, 0x50, 0x60)), All(Rgb(0x70, 0x80, 0x90))}}}}},
        {"states left out take the normal colour",
         "skin = A\n[Button]\nface = #010101 #020202\nborder = #0A0A0A #0B0B0B #0C0C0C #0D0D0D\n",
         {{"A",
           {{"Button",
             {Rgb(1, 1, 1), Rgb(2, 2, 2), Rgb(1, 1, 1), Rgb(1, 1, 1), Rgb(1, 1, 1)},
             {Rgb(10, 10, 10), Rgb(11, 11, 11), Rgb(12, 12, 12), Rgb(13, 13, 13), Rgb(10, 10, 10)},
             All(T)}}}}},
        {"all five states in order",
         "skin = A\n[Button]\ntext = #000001 #000002 #000003 #000004 #000005\n",
         {{"A", {{"Button", All(F), All(B), {Rgb(0, 0, 1), Rgb(0, 0, 2), Rgb(0, 0, 3), Rgb(0, 0, 4), Rgb(0, 0, 5)}}}}}},
        {"keys left out take their defaults",
         "skin = A\n[Form]\n",
         {{"A", {{"Form", All(F), All(B), All(T)}}}}},
        {"a skin without objects",
         "skin = Empty\n",
         {{"Empty", {}}}},
        {"several skins, one without objects in the middle",
         "skin = First\n[Button]\nface = #FF0000\nskin = Nothing\nskin = Third\n[Button]\nface = #00FF00\n[Form]\nface = #0000FF\n",
         {{"First", {{"Button", All(Rgb(255, 0, 0)), All(B), All(T)}}},
          {"Nothing", {}},
          {"Third", {{"Button", All(Rgb(0, 255, 0)), All(B), All(T)}, {"Form", All(Rgb(0, 0, 255)), All(B), All(T)}}}}},
        {"the same object name in different skins",
         "skin = A\n[Button]\nskin = B\n[Button]\n",
         {{"A", {{"Button", All(F), All(B), All(T)}}}, {"B", {{"Button", All(F), All(B), All(T)}}}}},
        {"the same skin name twice is two skins",
         "skin = Twin\nskin = Twin\n",
         {{"Twin", {}}, {"Twin", {}}}},
        {"keys in any case, hex digits in either case, tabs, trailing comments",
         "\tSKIN\t=\tA b  ; the name keeps its inner space\n [ Button ] ; object\nFace=#aBcDeF   #ABCDEF;two\n",
         {{"A b", {{"Button", {Rgb(0xAB, 0xCD, 0xEF), Rgb(0xAB, 0xCD, 0xEF), Rgb(0xAB, 0xCD, 0xEF), Rgb(0xAB, 0xCD, 0xEF), Rgb(0xAB, 0xCD, 0xEF)}, All(B), All(T)}}}}},
        {"CR LF line ends and a byte order mark",
         "\xEF\xBB\xBFskin = A\r\n[Button]\r\nface = #010203\r\n",
         {{"A", {{"Button", All(Rgb(1, 2, 3)), All(B), All(T)}}}}},
        {"no line end after the last line", "skin = A", {{"A", {}}}},
        {"a value may hold '=' in a name", "skin = a=b\n", {{"a=b", {}}}},
        {"UTF-8 names keep their bytes",
         "skin = \xE6\xB5\xB7\xE6\xB4\x8B\n[\xF0\x9F\x94\x98]\n",
         {{"\xE6\xB5\xB7\xE6\xB4\x8B", {{"\xF0\x9F\x94\x98", All(F), All(B), All(T)}}}}},
    };
    return rows;
}

TEST(SkinFileParse, ValidTextTable) {
    for (const ParseRow& row : ParseRows()) {
        SCOPED_TRACE(row.what);
        try {
            const skin::SkinLibrary library = skin::SkinLibrary::Parse(row.text);
            // Count() and the list record are checked separately, as a host sees only the record.
            EXPECT_EQ(library.Count(), static_cast<std::int32_t>(row.skins.size()));
            ExpectList(library.List(), row.skins);
        } catch (const vcl::Exception& e) {
            // Catching here turns an unexpected error into a failure of this row alone, with its
            // message, and the remaining rows still run.
            ADD_FAILURE() << "threw: " << e.Message();
        }
    }
}

// ---- malformed text ----

struct ErrorRow {
    const char* what;
    // A std::string so that a row can hold a NUL byte. That row passes the length 11 itself, as
    // the text would otherwise end at the NUL.
    std::string text;
    // Counted from 1. Comments, blank lines and the line in error all count.
    int line;
};

// Each text has one fault, and line says where the reader must notice it. In the control character
// row the literal is split after \x01, because the hex escape would otherwise take the following b
// as a further digit.
const std::vector<ErrorRow>& ErrorRows() {
    static const std::vector<ErrorRow> rows = {
        {"object before any skin", "; first\n[Button]\n", 2},
        {"colours before any object", "skin = A\nface = #000000\n", 2},
        {"colours before any skin", "face = #000000\n", 1},
        {"colours after a new skin belong to no object", "skin = A\n[Button]\nskin = B\nface = #000000\n", 4},
        {"five hex digits", "skin = A\n[Button]\nface = #12345\n", 3},
        {"seven hex digits", "skin = A\n[Button]\nface = #1234567\n", 3},
        {"not hex", "skin = A\n[Button]\nface = #12G456\n", 3},
        {"no '#'", "skin = A\n[Button]\nface = 123456\n", 3},
        {"second colour bad", "skin = A\n[Button]\nface = #123456 blue\n", 3},
        {"colours not separated", "skin = A\n[Button]\nface = #123456#654321\n", 3},
        {"six colours", "skin = A\n[Button]\nborder = #000000 #000000 #000000 #000000 #000000 #000000\n", 3},
        {"no colour", "skin = A\n[Button]\ntext =\n", 3},
        {"no colour, only a comment", "skin = A\n[Button]\ntext = ; later\n", 3},
        {"unknown key", "skin = A\n[Button]\ncolour = #000000\n", 3},
        {"empty key", "skin = A\n= A\n", 2},
        {"key set twice in one object", "skin = A\n[Button]\nface = #000000\nborder = #000000\nFACE = #111111\n", 5},
        {"object twice in one skin", "skin = A\n[Button]\n[Form]\n[Button]\n", 4},
        {"empty skin name", "skin =\n", 1},
        {"skin name only a comment", "skin = ; none\n", 1},
        {"empty object name", "skin = A\n[ ]\n", 2},
        {"object line not closed", "skin = A\n[Button\n", 2},
        {"text after the object line", "skin = A\n[Button] x\n", 2},
        {"bracket in an object name", "skin = A\n[But]ton]\n", 2},
        {"bracket in a skin name", "skin = [A]\n", 1},
        {"a lone '['", "skin = A\n[\n", 2},
        {"neither key nor object", "skin = A\nButton\n", 2},
        {"not UTF-8", "skin = \xFF\n", 1},
        {"UTF-8 cut short", "skin = A\n[\xE6\xB5]\n", 2},
        {"overlong UTF-8", "skin = \xC0\xAF\n", 1},
        {"UTF-8 surrogate", "skin = \xED\xA0\x80\n", 1},
        {"beyond U+10FFFF", "skin = \xF4\x90\x80\x80\n", 1},
        {"control character in a name", "skin = a\x01" "b\n", 1},
        {"NUL in a name", std::string("skin = a\0b\n", 11), 1},
        {"a lone CR is not a line end", "skin = A\rB\n", 1},
        {"line count includes comments, blank lines, CR LF and a byte order mark",
         "\xEF\xBB\xBF; c\r\n\r\nskin = A\r\n[Button]\r\n\r\nface = #00000\r\n", 6},
        {"error in the second skin", "skin = A\n[Button]\nface = #000000\nskin = B\n[Button]\nface = #0000000\n", 6},
    };
    return rows;
}

TEST(SkinFileParse, MalformedTextNamesTheLine) {
    for (const ErrorRow& row : ErrorRows()) {
        SCOPED_TRACE(row.what);
        try {
            skin::SkinLibrary::Parse(row.text);
            ADD_FAILURE() << "no error";
        } catch (const vcl::EReadError& e) {
            const std::string prefix = "line " + std::to_string(row.line) + ": ";
            EXPECT_EQ(e.Message().substr(0, prefix.size()), prefix) << e.Message();
            // The message must go on after the prefix; the wording itself is left open so that it
            // can change freely.
            EXPECT_GT(e.Message().size(), prefix.size()) << "no reason given";
        }
    }
}

// Covers both message forms: "PATH: " for a file that cannot be read and "PATH, line N: " for one
// that is malformed.
TEST(SkinFileLoad, ErrorsNameTheFile) {
    const std::string missing = kTestData + "/no-such-file.skin";
    const std::string broken = kTestData + "/broken.skin";
    struct Row {
        std::vector<std::string> paths;
        std::string messageStart;
    };
    const Row rows[] = {
        {{missing}, missing + ": "},
        {{kSamples + "/ocean.skin", broken}, broken + ", line 5: "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.messageStart);
        try {
            skin::SkinLibrary::LoadFiles(row.paths);
            ADD_FAILURE() << "no error";
        } catch (const vcl::EReadError& e) {
            EXPECT_EQ(e.Message().substr(0, row.messageStart.size()), row.messageStart) << e.Message();
        }
    }
}

// ---- the plain view's lifetime ----

// A deep copy of what a list shows, with the addresses it showed them at.
struct Snapshot {
    // The address of the array, not of the list record: Append changes the record, while the array
    // seen earlier must stay as it was.
    const TSeSkin* skins;
    std::vector<const char*> namePointers;
    // Real copies of the characters, so a later change to the library's strings shows up as a
    // difference.
    std::vector<std::string> names;
    std::vector<const TSeSkinObject*> objectArrays;
    std::vector<std::uint32_t> firstFaces;

    explicit Snapshot(const TSeSkinList* list) : skins(list->Skins) {
        for (std::int32_t i = 0; i < list->Count; ++i) {
            namePointers.push_back(list->Skins[i].Name);
            names.emplace_back(list->Skins[i].Name);
            objectArrays.push_back(list->Skins[i].Objects);
            // The 0 for a skin without objects only keeps the indexes in step; ExpectUnchanged
            // does not compare it.
            firstFaces.push_back(list->Skins[i].ObjectCount > 0 ? list->Skins[i].Objects[0].Face[0] : 0);
        }
    }

    // The old array still reads the same, at the same addresses.
    void ExpectUnchanged() const {
        // Runs over the number of skins at the time of the snapshot, since the list's own Count
        // may have grown.
        for (std::size_t i = 0; i < names.size(); ++i) {
            // On two char pointers EXPECT_EQ compares the addresses; the next line compares the
            // characters.
            EXPECT_EQ(skins[i].Name, namePointers[i]);
            EXPECT_EQ(std::string(skins[i].Name), names[i]);
            EXPECT_EQ(skins[i].Objects, objectArrays[i]);
            if (skins[i].ObjectCount > 0) {
                EXPECT_EQ(skins[i].Objects[0].Face[0], firstFaces[i]);
            }
        }
    }
};

// One short and one long name on purpose. Common string implementations keep short text inside the
// string object, where moving the object changes the address, and long text on the heap, where it
// does not. The two skins also differ in their face, red and green, so a mixed-up order is
// noticed.
const char kTwoSkins[] =
    "skin = Short\n[Button]\nface = #FF0000\n"
    "skin = A name too long for any small-string buffer at all\n[A long object name, also past small buffers]\nface = #00FF00\n";

TEST(SkinFileLifetime, AppendKeepsEarlierPointersAndShowsAllSkins) {
    skin::SkinLibrary library = skin::SkinLibrary::Parse(kTwoSkins);
    const TSeSkinList* list = library.List();
    const Snapshot before(list);

    // Enough appends to make any growing container move its elements.
    for (int round = 0; round < 20; ++round) library.Append(skin::SkinLibrary::Parse(kTwoSkins));

    // The record stays at the same address and is updated in place, so a host that kept the
    // pointer sees the new skins too.
    EXPECT_EQ(library.List(), list);
    // Two skins at the start and two from each of the 20 appends make 42. It is an ASSERT because
    // the lines below read indexes 40 and 41.
    ASSERT_EQ(list->Count, 42);
    before.ExpectUnchanged();
    for (std::size_t i = 0; i < before.names.size(); ++i) {
        EXPECT_EQ(list->Skins[i].Name, before.namePointers[i]) << "the current list shows the same storage";
    }
    // Index 41 is the second skin of the last append. Its source was a temporary that is already
    // destroyed, so these names must come from the library's own storage.
    EXPECT_STREQ(list->Skins[41].Name, "A name too long for any small-string buffer at all");
    EXPECT_STREQ(list->Skins[41].Objects[0].Name, "A long object name, also past small buffers");
    EXPECT_EQ(list->Skins[40].Objects[0].Face[0], Rgb(255, 0, 0));
}

// The source grows while it is being appended, which works only if its skins are copied before the
// first one is added.
TEST(SkinFileLifetime, AppendingItselfDoublesTheSkins) {
    skin::SkinLibrary library = skin::SkinLibrary::Parse(kTwoSkins);
    const Snapshot before(library.List());
    library.Append(library);
    library.Append(library);
    // Each append doubles the count: 2, then 4, then 8.
    ASSERT_EQ(library.Count(), 8);
    before.ExpectUnchanged();
    for (int i = 0; i < 8; ++i) {
        // The pair repeats in its original order, so even indexes are "Short" and odd ones the
        // long name.
        EXPECT_EQ(std::string(library.List()->Skins[i].Name), before.names[static_cast<std::size_t>(i % 2)]);
    }
}

TEST(SkinFileLifetime, AppendedCopiesOutliveTheirSource) {
    skin::SkinLibrary library;
    {
        // Destroyed at the end of this block, before the list is read. A copied object whose Name
        // still pointed into source would be left dangling.
        const skin::SkinLibrary source = skin::SkinLibrary::Parse(kTwoSkins);
        library.Append(source);
    }
    ExpectList(library.List(),
               {{"Short", {{"Button", All(Rgb(255, 0, 0)), All(B), All(T)}}},
                {"A name too long for any small-string buffer at all",
                 {{"A long object name, also past small buffers", All(Rgb(0, 255, 0)), All(B), All(T)}}}});
}

TEST(SkinFileLifetime, MovingKeepsTheListAndEmptiesTheSource) {
    skin::SkinLibrary source = skin::SkinLibrary::Parse(kTwoSkins);
    const TSeSkinList* list = source.List();
    const Snapshot before(list);

    // The list record lives in the storage that moves along as a whole, so its address does not
    // change.
    skin::SkinLibrary moved(std::move(source));
    EXPECT_EQ(moved.List(), list);
    EXPECT_EQ(moved.List()->Count, 2);
    before.ExpectUnchanged();

    // Starts with storage of its own, so the assignment has to replace it and not merely fill an
    // empty place.
    skin::SkinLibrary assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.List(), list);
    before.ExpectUnchanged();

    // The moved-from library is empty but usable.
    ASSERT_NE(source.List(), nullptr);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(source.List()->Count, 0);
    EXPECT_NE(source.List()->Skins, nullptr);
    // source has no storage at this point, so Append must create some before it can add the
    // copies.
    source.Append(assigned);
    EXPECT_EQ(source.Count(), 2);
    // The first list now belongs to assigned; source must show its copies through a record of its
    // own.
    EXPECT_NE(source.List(), list);
}

// Covers a library without skins and a skin without objects, the two places where a count of 0
// goes with a pointer.
TEST(SkinFileLifetime, EmptyArraysAreNotNull) {
    const skin::SkinLibrary none;
    EXPECT_EQ(none.List()->Count, 0);
    EXPECT_NE(none.List()->Skins, nullptr);

    // Skin B has an object and A has none, so the empty case is checked inside a list that is
    // otherwise filled.
    const skin::SkinLibrary bare = skin::SkinLibrary::Parse("skin = A\nskin = B\n[X]\n");
    ASSERT_EQ(bare.List()->Count, 2);
    EXPECT_EQ(bare.List()->Skins[0].ObjectCount, 0);
    EXPECT_NE(bare.List()->Skins[0].Objects, nullptr);
}

}  // namespace
