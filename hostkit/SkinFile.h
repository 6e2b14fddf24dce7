// Skin files: the small text format in which a host keeps its skins, and the
// library of skins read from them that hands out the plain TSeSkinList.
//
// Format (UTF-8 text, lines end in LF or CR LF, an optional UTF-8 byte order
// mark at the start is skipped):
//
//   ; Ocean: blue buttons
//   skin = Ocean
//   [Button]
//   face   = #1E5AC8 #3278E6 #143C8C #1E5AC8 #8C9BB4
//   border = #0A2350
//   text   = #FFFFFF #FFFFFF #DCE6FF #FFFFFF #D2D7E1
//   [Form]
//   face = #DCE6F5
//
// - A ';' starts a comment that runs to the end of the line. Spaces and tabs
//   around every item are ignored, and so are blank lines.
// - "skin = NAME" starts a new skin; one file may hold any number of skins,
//   in order. The name is the rest of the line.
// - "[NAME]" starts a new skin object in the current skin. A skin may have no
//   objects at all; such a skin applies nothing. Object names are unique
//   within a skin (compared byte for byte).
// - "face", "border" and "text" give an object's colours: 1 to 5 colours
//   "#RRGGBB" separated by spaces, for the states normal, hot, pressed,
//   focused and disabled in that order. States left out take the normal
//   colour. A key left out of an object takes its default: face #F0F0F0,
//   border #A0A0A0, text #000000. Each key appears at most once per object.
// - Keys are ASCII, case-insensitive. Names are UTF-8, non-empty, without
//   control characters, ';', '[' or ']'; their bytes are stored unchanged.
// - Text without any "skin =" line holds no skins; that is not an error.
//
// Anything else is malformed: reading throws vcl::EReadError whose message
// names the line ("line 7: ...").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostTypes.h"

namespace skin {

// Default colours (0x00BBGGRR) of a key left out of an object.
constexpr std::uint32_t kDefaultFace = 0x00F0F0F0;
constexpr std::uint32_t kDefaultBorder = 0x00A0A0A0;
constexpr std::uint32_t kDefaultText = 0x00000000;

// Skins read from skin files, in the order read. The library owns every
// string and array that List() points into: each pointer it ever handed out
// (the list record, the skin arrays, the object arrays and the names) stays
// valid and keeps its contents until the library is destroyed, also across
// Append and across moving the library (the moved-to library keeps the same
// List() pointer; a moved-from library is empty).
class SkinLibrary {
public:
    SkinLibrary();
    ~SkinLibrary();
    SkinLibrary(SkinLibrary&&) noexcept;
    SkinLibrary& operator=(SkinLibrary&&) noexcept;
    SkinLibrary(const SkinLibrary&) = delete;
    SkinLibrary& operator=(const SkinLibrary&) = delete;

    // Reads skin text. Throws vcl::EReadError "line N: ..." if malformed.
    static SkinLibrary Parse(std::string_view text);

    // Reads the files in order into one library. Throws vcl::EReadError
    // "PATH: ..." if a file cannot be read, "PATH, line N: ..." if malformed.
    static SkinLibrary LoadFiles(const std::vector<std::string>& paths);

    // Adds copies of other's skins after this library's own. Lists handed
    // out earlier keep their contents; List() then shows all skins.
    void Append(const SkinLibrary& other);

    // The plain view for the host. Never null; Skins and every skin's Objects
    // are never null either, also when their count is 0.
    const TSeSkinList* List() const;

    std::int32_t Count() const;

private:
    struct Storage;
    std::unique_ptr<Storage> storage_;
};

}  // namespace skin
