/*
 * Turns skin text into plain records that a host can read through bare pointers. A line reader
 * checks the text and collects records, throwing at the first bad line; storage then takes each
 * record over, points the object names at its own strings and publishes an array of all skins. The
 * order matters: names are set only once a record is in its final place, and the list record
 * changes only after every new skin is stored. Appending adds to the storage and publishes a
 * further array, while earlier arrays are kept for those who still hold them.
 */
#include "hostkit/SkinFile.h"

#include <cstddef>
#include <deque>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <utility>

#include "base/Exception.h"

namespace skin {

namespace {

// Non-null targets for arrays with no elements, so that a host that checks
// a pointer before its count never sees null.
const TSeSkinObject kNoObjects[1] = {};
const TSeSkin kNoSkins[1] = {{"", 0, kNoObjects}};

// One skin as read, before the library gives it stable storage.
struct SkinRecord {
    std::string name;
    // Runs parallel to objects: objectNames[i] is the name of objects[i], so both must grow
    // together.
    std::vector<std::string> objectNames;
    std::vector<TSeSkinObject> objects;  // colours; Name is set once stored
};

// A CR is not blank. One left inside a line therefore reaches the name or colour checks and is
// refused there.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Returns a view into the same text, so the result lives only as long as the caller's text. A
// string of blanks only becomes empty.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Works on ASCII alone and ignores the locale, so the bytes of UTF-8 characters pass through
// unchanged.
char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
    }
    return true;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        // Taken as unsigned, because char may be signed and bytes from 0x80 up would then compare
        // as negative.
        const auto lead = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            // Lead bytes 0xC0 and 0xC1 are left out of this range since they could only begin
            // overlong forms. That is why the length check further down needs no case for two
            // bytes.
            extra = 1;
            cp = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            cp = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            cp = lead & 0x07u;
        } else {
            return false;
        }
        // i is below the size here, so the subtraction cannot wrap. With E6 B5 at the end of the
        // text, one byte is left where two are needed, and the text is refused before anything
        // past its end is read.
        if (s.size() - i - 1 < extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0u) != 0x80u) return false;
            // Each following byte adds six bits: E6 B5 B7 gives 0x6, then 0x1B5, then 0x6D77.
            cp = (cp << 6) | (next & 0x3Fu);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000)) return false;
        if (cp >= 0xD800 && cp <= 0xDFFF) return false;
        // Lead byte 0xF4 can still go too high: F4 90 80 80 decodes to 0x110000.
        if (cp > 0x10FFFF) return false;
        i += extra + 1;
    }
    return true;
}

// Why a name is not acceptable, or null if it is.
const char* NameProblem(std::string_view name) {
    if (name.empty()) return "the name is empty";
    for (char c : name) {
        // Without the cast, UTF-8 bytes could be negative where char is signed and would be taken
        // for control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return "the name contains a control character";
        if (c == '[' || c == ']') return "the name contains '[' or ']'";
    }
    if (!IsValidUtf8(name)) return "the name is not valid UTF-8";
    return nullptr;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" to 0x00BBGGRR; false if the token is anything else.
bool ParseColour(std::string_view token, std::uint32_t& colour) {
    if (token.size() != 7 || token[0] != '#') return false;
    std::uint32_t rgb = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const int digit = HexDigit(token[i]);
        if (digit < 0) return false;
        // Gathers the digits in written order, so \#1E5AC8 gives 0x1E5AC8; red and blue change
        // places below, and the result is 0x00C85A1E.
        rgb = (rgb << 4) | static_cast<std::uint32_t>(digit);
    }
    const std::uint32_t r = (rgb >> 16) & 0xFFu;
    const std::uint32_t g = (rgb >> 8) & 0xFFu;
    const std::uint32_t b = rgb & 0xFFu;
    colour = (b << 16) | (g << 8) | r;
    return true;
}

// Reads skin text line by line into records.
class SkinTextReader {
public:
    std::vector<SkinRecord> Read(std::string_view text) {
        constexpr std::string_view kBom = "\xEF\xBB\xBF";
        if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
        while (true) {
            // Counted before the line is read, so the first line is 1 and Fail names the line at
            // hand.
            ++line_;
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            // Drops the CR of a CR LF pair. Just one is removed; a second CR would stay in the
            // line.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ReadLine(line);
            // Text that ends in LF yields one more, empty line, which ReadLine ignores.
            if (end == std::string_view::npos) break;
            text.remove_prefix(end + 1);
        }
        // skins_ is a member, so it would be copied without the explicit move. The reader is spent
        // afterwards and serves for one text only.
        return std::move(skins_);
    }

private:
    enum Key { kFace, kBorder, kText, kKeyCount };

    [[noreturn]] void Fail(const std::string& what) const {
        throw vcl::EReadError("line " + std::to_string(line_) + ": " + what);
    }

    void ReadLine(std::string_view line) {
        // The comment is cut off first and the rest trimmed after, so blanks before the ';' do not
        // become part of a name.
        line = Trim(line.substr(0, line.find(';')));
        if (line.empty()) return;
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 2) Fail("an object line must be written [NAME]");
            StartObject(Trim(line.substr(1, line.size() - 2)));
            return;
        }
        // Splits at the first '=', so later ones belong to the value: "skin = a=b" names the skin
        // "a=b".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            Fail("expected \"skin = NAME\", \"[NAME]\" or \"KEY = COLOURS\"");
        }
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        if (EqualsIgnoreCase(key, "skin")) {
            StartSkin(value);
        } else if (EqualsIgnoreCase(key, "face")) {
            SetColours(kFace, value);
        } else if (EqualsIgnoreCase(key, "border")) {
            SetColours(kBorder, value);
        } else if (EqualsIgnoreCase(key, "text")) {
            SetColours(kText, value);
        } else {
            Fail("unknown key (expected skin, face, border or text)");
        }
    }

    void StartSkin(std::string_view name) {
        if (const char* problem = NameProblem(name)) Fail(std::string("skin name: ") + problem);
        if (skins_.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            Fail("too many skins");
        }
        // keySeen_ need not be reset here: the new skin has no objects, and SetColours refuses
        // colours until StartObject has run.
        skins_.push_back(SkinRecord{std::string(name), {}, {}});
    }

    void StartObject(std::string_view name) {
        if (skins_.empty()) Fail("an object needs a \"skin = NAME\" line before it");
        if (const char* problem = NameProblem(name)) Fail(std::string("object name: ") + problem);
        SkinRecord& skin = skins_.back();
        for (const std::string& existing : skin.objectNames) {
            if (existing == name) Fail("the skin already has an object of this name");
        }
        // The count is later handed out as a 32-bit ObjectCount, so it must fit.
        if (skin.objects.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            Fail("too many objects");
        }
        // Name stays null until Storage::Add sets it; the strings have not reached their final
        // place yet.
        TSeSkinObject object{};
        for (int state = 0; state < kSkinStateCount; ++state) {
            object.Face[state] = kDefaultFace;
            object.Border[state] = kDefaultBorder;
            object.Text[state] = kDefaultText;
        }
        skin.objectNames.emplace_back(name);
        skin.objects.push_back(object);
        for (bool& seen : keySeen_) seen = false;
    }

    void SetColours(Key key, std::string_view value) {
        if (skins_.empty() || skins_.back().objects.empty()) {
            Fail("colours need an object line \"[NAME]\" before them");
        }
        if (keySeen_[key]) Fail("this key is already set for the object");
        keySeen_[key] = true;

        std::uint32_t colours[kSkinStateCount] = {};
        int count = 0;
        while (!value.empty()) {
            std::size_t end = 0;
            while (end < value.size() && !IsBlank(value[end])) ++end;
            // Tested before the write, so a sixth colour fails instead of landing behind the
            // array.
            if (count == kSkinStateCount) Fail("at most 5 colours (normal hot pressed focused disabled)");
            // A token runs to the next blank, so "#123456#654321" is one token of 14 characters
            // and is refused.
            if (!ParseColour(value.substr(0, end), colours[count])) Fail("a colour must be written #RRGGBB");
            ++count;
            value = Trim(value.substr(end));
        }
        if (count == 0) Fail("at least one colour is needed");
        // With two colours given, count is 2, and pressed, focused and disabled take the first
        // colour, not the second.
        for (int state = count; state < kSkinStateCount; ++state) colours[state] = colours[kSkinStateNormal];

        TSeSkinObject& object = skins_.back().objects.back();
        std::uint32_t* target = key == kFace ? object.Face : key == kBorder ? object.Border : object.Text;
        for (int state = 0; state < kSkinStateCount; ++state) target[state] = colours[state];
    }

    std::vector<SkinRecord> skins_;
    // Indexed by Key and valid for the latest object only; StartObject clears it.
    bool keySeen_[kKeyCount] = {};
    long long line_ = 0;
};

}  // namespace

// Every skin lives in a deque element that is never moved or changed once
// added, so the names and object arrays its views point at stay put. Every
// array of skins handed out through the list record is kept too.
struct SkinLibrary::Storage {
    std::deque<SkinRecord> skins;
    std::deque<std::vector<TSeSkin>> published;
    TSeSkinList list{0, kNoSkins};

    void Add(SkinRecord record) {
        SkinRecord& stored = skins.emplace_back(std::move(record));
        for (std::size_t i = 0; i < stored.objects.size(); ++i) {
            // Set for moved and copied records alike. A copied record still carries Name pointers
            // into its source's strings, which may be gone before this library is.
            stored.objects[i].Name = stored.objectNames[i].c_str();
        }
    }

    // Makes the list record show every skin, in a fresh array.
    void Publish() {
        if (skins.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw vcl::EReadError("too many skins");
        }
        // Skins are only ever added, so an equal count means that nothing is new. An empty library
        // keeps pointing at kNoSkins this way.
        if (static_cast<std::size_t>(list.Count) == skins.size()) return;
        std::vector<TSeSkin> array;
        array.reserve(skins.size());
        for (const SkinRecord& skin : skins) {
            array.push_back(TSeSkin{skin.name.c_str(), static_cast<std::int32_t>(skin.objects.size()),
                                    skin.objects.empty() ? kNoObjects : skin.objects.data()});
        }
        // Moving the vector keeps its buffer, and the deque keeps each earlier array alive for
        // hosts that still read it.
        const std::vector<TSeSkin>& kept = published.emplace_back(std::move(array));
        list.Skins = kept.data();
        list.Count = static_cast<std::int32_t>(kept.size());
    }
};

SkinLibrary::SkinLibrary() : storage_(std::make_unique<Storage>()) {}
// Defined here, where Storage is complete, because unique_ptr needs the full type to delete it.
SkinLibrary::~SkinLibrary() = default;
SkinLibrary::SkinLibrary(SkinLibrary&&) noexcept = default;
// The storage this library held before is released, so pointers taken from it earlier end here.
SkinLibrary& SkinLibrary::operator=(SkinLibrary&&) noexcept = default;

SkinLibrary SkinLibrary::Parse(std::string_view text) {
    // The whole text is read before a library is built, so malformed text leaves nothing half
    // filled.
    std::vector<SkinRecord> records = SkinTextReader().Read(text);
    SkinLibrary library;
    for (SkinRecord& record : records) library.storage_->Add(std::move(record));
    library.storage_->Publish();
    return library;
}

SkinLibrary SkinLibrary::LoadFiles(const std::vector<std::string>& paths) {
    SkinLibrary library;
    for (const std::string& path : paths) {
        // Binary mode hands the reader the bytes as they are, line ends included.
        std::ifstream file(path, std::ios::binary);
        std::ostringstream contents;
        // An empty file puts contents, not file, into a failed state, so it passes the check below
        // and counts as text without skins.
        if (file) contents << file.rdbuf();
        if (!file || file.bad()) throw vcl::EReadError(path + ": the file cannot be read");
        try {
            library.Append(Parse(contents.str()));
        } catch (const vcl::EReadError& e) {
            throw vcl::EReadError(path + ", " + e.Message());
        }
    }
    return library;
}

void SkinLibrary::Append(const SkinLibrary& other) {
    // A moved-from library has no storage; appending to it gives it a new one.
    if (!storage_) storage_ = std::make_unique<Storage>();
    if (!other.storage_) return;
    // Copy first: other may be this library.
    const std::vector<SkinRecord> copies(other.storage_->skins.begin(), other.storage_->skins.end());
    // Adding to a deque invalidates its iterators, so this loop must run over the copies and not
    // over other's skins.
    for (const SkinRecord& copy : copies) storage_->Add(copy);
    storage_->Publish();
}

const TSeSkinList* SkinLibrary::List() const {
    // Shared by all libraries without storage. Once such a library is appended to, List() returns
    // a different pointer, so this one must not be kept.
    static const TSeSkinList kEmpty{0, kNoSkins};
    return storage_ ? &storage_->list : &kEmpty;
}

std::int32_t SkinLibrary::Count() const { return storage_ ? storage_->list.Count : 0; }

}  // namespace skin
