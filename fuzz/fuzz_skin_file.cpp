// libFuzzer target for the skin file reader. Besides crashes and sanitizer
// reports it checks what the reader promises: a consistent plain view with no
// null pointers, names taken from the text, errors that name a line of the
// text, text written back from a list reads as the same list, and Append
// leaving earlier arrays untouched.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/Exception.h"
#include "hostkit/SkinFile.h"

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "skin file invariant broken: %s\n", what);
        std::abort();
    }
}

// The null test must come before strlen. The name then has to occur in the text as one unbroken
// run of bytes.
void CheckName(const char* name, std::string_view text) {
    Require(name != nullptr, "name is null");
    const std::size_t length = std::strlen(name);
    Require(length > 0, "name is empty");
    Require(text.find(std::string_view(name, length)) != std::string_view::npos, "name is not from the text");
    for (std::size_t i = 0; i < length; ++i) {
        // As a signed char, the bytes of a UTF-8 name from 0x80 up would be negative and fail the
        // test against 0x20.
        const auto c = static_cast<unsigned char>(name[i]);
        // A bracket or a line break in a name would break the "[name]" and "skin = name" lines
        // that Write builds.
        Require(c >= 0x20 && c != 0x7F && c != '[' && c != ']' && c != ';', "name holds a forbidden character");
    }
}

void CheckList(const TSeSkinList* list, std::string_view text) {
    Require(list != nullptr, "List() is null");
    Require(list->Count >= 0, "negative skin count");
    // Required even when the count is 0, so an empty list still has an array pointer; the same
    // goes for Objects below.
    Require(list->Skins != nullptr, "Skins is null");
    for (std::int32_t i = 0; i < list->Count; ++i) {
        const TSeSkin& skin = list->Skins[i];
        CheckName(skin.Name, text);
        Require(skin.ObjectCount >= 0, "negative object count");
        Require(skin.Objects != nullptr, "Objects is null");
        for (std::int32_t k = 0; k < skin.ObjectCount; ++k) {
            const TSeSkinObject& object = skin.Objects[k];
            CheckName(object.Name, text);
            for (int s = 0; s < kSkinStateCount; ++s) {
                // AppendColours writes only the low three bytes, so anything in the top byte would
                // be lost on the way back and make SameObject fail.
                Require(object.Face[s] <= 0xFFFFFFu && object.Border[s] <= 0xFFFFFFu && object.Text[s] <= 0xFFFFFFu,
                        "colour has bits above 0x00FFFFFF");
            }
        }
    }
}

void AppendColours(std::string& out, const char* key, const std::uint32_t (&colours)[kSkinStateCount]) {
    out += key;
    out += " =";
    for (std::uint32_t c : colours) {
        // Holds exactly a space, the # sign, six digits and the terminator.
        char hex[9];
        // Red is the lowest byte and is written first, so 0x00336699 becomes #996633. The masks
        // keep each part to two digits.
        std::snprintf(hex, sizeof hex, " #%02X%02X%02X", c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu);
        out += hex;
    }
    out += '\n';
}

// The list written back in the skin file format.
std::string Write(const TSeSkinList& list) {
    // The order carries the structure: an object belongs to the last "skin =" line above it, and
    // the three colour lines to the last bracketed name.
    std::string out;
    for (std::int32_t i = 0; i < list.Count; ++i) {
        out += "skin = ";
        out += list.Skins[i].Name;
        out += '\n';
        for (std::int32_t k = 0; k < list.Skins[i].ObjectCount; ++k) {
            const TSeSkinObject& object = list.Skins[i].Objects[k];
            out += '[';
            out += object.Name;
            out += "]\n";
            AppendColours(out, "face", object.Face);
            AppendColours(out, "border", object.Border);
            AppendColours(out, "text", object.Text);
        }
    }
    return out;
}

bool SameObject(const TSeSkinObject& a, const TSeSkinObject& b) {
    // Names are compared by content, since the two lists hold separate strings; the colours are
    // fixed arrays and are compared whole.
    return std::strcmp(a.Name, b.Name) == 0 && std::memcmp(a.Face, b.Face, sizeof a.Face) == 0 &&
           std::memcmp(a.Border, b.Border, sizeof a.Border) == 0 && std::memcmp(a.Text, b.Text, sizeof a.Text) == 0;
}

bool SameSkin(const TSeSkin& a, const TSeSkin& b) {
    // The counts must match before the loop, which uses the same index for both skins.
    if (std::strcmp(a.Name, b.Name) != 0 || a.ObjectCount != b.ObjectCount) return false;
    for (std::int32_t k = 0; k < a.ObjectCount; ++k) {
        if (!SameObject(a.Objects[k], b.Objects[k])) return false;
    }
    return true;
}

void CheckError(const vcl::EReadError& e, std::string_view text) {
    const std::string& message = e.Message();
    Require(message.compare(0, 5, "line ") == 0, "error does not start with \"line \"");
    std::size_t at = 5;
    unsigned long long line = 0;
    // The digits start at position 5, so the limit of 25 allows twenty of them.
    while (at < message.size() && message[at] >= '0' && message[at] <= '9' && at < 25) {
        line = line * 10 + static_cast<unsigned>(message[at] - '0');
        ++at;
    }
    Require(at > 5 && message.compare(at, 2, ": ") == 0 && message.size() > at + 2, "error has no line number and reason");
    // Starts at 1 because the last line need not end in a line feed, and empty text counts as one
    // line.
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    Require(line >= 1 && line <= lines, "error names a line the text does not have");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    skin::SkinLibrary library;
    try {
        library = skin::SkinLibrary::Parse(text);
    } catch (const vcl::EReadError& e) {
        CheckError(e, text);
        return 0;
    }
    const TSeSkinList* list = library.List();
    CheckList(list, text);
    Require(library.Count() == list->Count, "Count() differs from List()->Count");

    const std::string written = Write(*list);
    const skin::SkinLibrary reread = skin::SkinLibrary::Parse(written);
    // The names are looked up in the written text this time, since that is what this library was
    // parsed from.
    CheckList(reread.List(), written);
    Require(reread.List()->Count == list->Count, "written text reads as a different number of skins");
    for (std::int32_t i = 0; i < list->Count; ++i) {
        Require(SameSkin(list->Skins[i], reread.List()->Skins[i]), "written text reads as a different skin");
    }

    // Appending: the list record stays, the array shown before keeps its
    // contents, and the new array shows old then new skins.
    const TSeSkin* before = list->Skins;
    const std::int32_t count = list->Count;
    std::vector<const char*> names;
    // Keeps the name pointers rather than copies of the names, so the checks below also notice a
    // string that was moved.
    for (std::int32_t i = 0; i < count; ++i) names.push_back(before[i].Name);
    library.Append(reread);
    // Appending the library to itself doubles it again: with 3 skins the count goes from 3 to 6
    // and then to 12, which is the 4 * count below.
    library.Append(library);
    Require(library.List() == list, "Append moved the list record");
    Require(list->Count == 4 * count, "Append lost skins");
    for (std::int32_t i = 0; i < count; ++i) {
        // Reads through the old array pointer on purpose: if Append had freed that array, a
        // sanitizer build would report it here.
        Require(before[i].Name == names[static_cast<std::size_t>(i)], "Append changed an earlier array");
        Require(list->Skins[i].Name == names[static_cast<std::size_t>(i)], "Append moved an earlier skin");
        Require(SameSkin(list->Skins[i], list->Skins[count + i]), "appended skin differs");
        // The final list is four blocks of count skins: the originals, the reread ones, then both
        // again from the self-append. Block 1 is compared above and block 3 here.
        Require(SameSkin(list->Skins[i], list->Skins[3 * count + i]), "self-appended skin differs");
    }
    return 0;
}
