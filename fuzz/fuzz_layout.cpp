// libFuzzer target for the form layout reader. Besides crashes and sanitizer
// reports it checks what the reader promises: failures are EReadError only,
// naming a line the text has; a tree it returns has names made of name
// characters, no deeper nesting than allowed and numbers in range; and the
// tree written back as layout text reads as the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Exception.h"
#include "vcl/LayoutReader.h"

namespace {

// Components may nest this deep below the root (the reader's own limit).
constexpr int kMaxDepth = 16;
// Twelve digits at most, in either base.
constexpr std::int64_t kLargestNumber = 0xFFFFFFFFFFFFLL;

// Does not return when the condition is false, so later checks may rely on earlier ones. The
// message on stderr tells which promise was broken.
void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "layout reader invariant broken: %s\n", what);
        std::abort();
    }
}

bool IsNameChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.';
}

// Only the character set is checked: a leading digit or a dot anywhere passes, but an empty string
// does not.
bool IsName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!IsNameChar(c)) return false;
    return true;
}

// The two extra characters let signed and hexadecimal numbers such as -5 or $1F stand as set
// members.
bool IsListItem(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!IsNameChar(c) && c != '-' && c != '$') return false;
    return true;
}

void CheckValue(const vcl::LayoutValue& v) {
    using Kind = vcl::LayoutValue::Kind;
    switch (v.kind) {
    case Kind::Integer:
        // Twelve hexadecimal digits reach further than twelve decimal ones, so this one bound
        // covers both bases.
        Require(v.integer >= -kLargestNumber && v.integer <= kLargestNumber, "number out of range");
        break;
    case Kind::Identifier:
        Require(IsName(v.identifier), "identifier is not a name");
        break;
    case Kind::Set:
        for (const std::string& m : v.members) Require(IsListItem(m), "set member is not a list item");
        break;
    // These kinds have no rule of their own to check here; strings and bytes are compared after
    // the tree has been written back and read again.
    case Kind::String:
    case Kind::Binary:
    case Kind::Collection:
        break;
    }
}

// The root has depth 0, so a component at depth 16 still passes and one at 17 does not.
void CheckNode(const vcl::LayoutNode& node, std::string_view text, int depth) {
    Require(depth <= kMaxDepth, "components nested deeper than allowed");
    Require(IsName(node.name) && IsName(node.className), "component or class name is not a name");
    // Both names must occur in the text exactly as they stand, so a reader that changed their case
    // or made up a name would be caught.
    Require(text.find(node.name) != std::string_view::npos && text.find(node.className) != std::string_view::npos,
            "name not taken from the text");
    for (const auto& property : node.properties) {
        Require(IsName(property.first), "property name is not a name");
        // Write puts each property on a line of its own, where these words would close the node or
        // open a child instead.
        Require(property.first != "end" && property.first != "object", "keyword read as a property");
        CheckValue(property.second);
    }
    for (const auto& child : node.children) CheckNode(child, text, depth + 1);
}

void CheckError(const vcl::EReadError& e, std::string_view text) {
    const std::string& message = e.Message();
    const std::string prefix = "Layout error at line ";
    Require(message.compare(0, prefix.size(), prefix) == 0, "error does not start with its prefix");
    std::size_t at = prefix.size();
    unsigned long long line = 0;
    // Reads twenty digits at most; a longer run leaves a digit at this position and fails the
    // check for ": " below.
    while (at < message.size() && message[at] >= '0' && message[at] <= '9' && at < prefix.size() + 20) {
        line = line * 10 + static_cast<unsigned>(message[at] - '0');
        ++at;
    }
    Require(at > prefix.size() && message.compare(at, 2, ": ") == 0 && message.size() > at + 2,
            "error has no line number and reason");
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    Require(line >= 1 && line <= lines, "error names a line the text does not have");
}

// ---- writing a tree back as layout text ----

void AppendUtf8(std::string& out, std::uint32_t c) {
    // The branches choose the shortest form, from one to four bytes. U+4E2D takes three: E4 from
    // the top four bits, then B8 and AD with six bits each.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string QuotedUtf8(const std::u16string& text) {
    std::string out = "'";
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        // Joins a surrogate pair into one code point and skips its second half: D83D DE00 becomes
        // 0x10000 + 0xF400 + 0x200 = 0x1F600. The length test comes before the look at the next
        // unit; an unpaired surrogate goes on unchanged.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        // A quote inside the string is doubled so that it does not end the string: it's becomes
        // 'it''s'.
        if (c == '\'') out += '\'';
        AppendUtf8(out, c);
    }
    return out + "'";
}

std::string Number(std::int64_t value) {
    const bool negative = value < 0;
    // Negates in unsigned arithmetic, which is defined even for the least 64-bit value, whose
    // magnitude does not fit the signed type.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char digits[32];
    // Decimal while it fits in twelve digits, hexadecimal beyond.
    if (magnitude <= 999999999999ULL)
        std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(magnitude));
    else
        std::snprintf(digits, sizeof digits, "$%llX", static_cast<unsigned long long>(magnitude));
    // The sign goes in front of the base mark, so -1000000000000 is written as -$E8D4A51000.
    return (negative ? "-" : "") + std::string(digits);
}

std::string Written(const vcl::LayoutValue& v) {
    using Kind = vcl::LayoutValue::Kind;
    switch (v.kind) {
    case Kind::Integer:
        return Number(v.integer);
    case Kind::String:
        return QuotedUtf8(v.text);
    case Kind::Identifier:
        return v.identifier;
    case Kind::Set: {
        // Both bracket forms read as a set; the parenthesised one takes any member.
        std::string out = "(";
        // The space before each member keeps neighbours apart; an empty set comes out as "( )".
        for (const std::string& m : v.members) out += " " + m;
        return out + " )";
    }
    case Kind::Binary: {
        static const char hex[] = "0123456789ABCDEF";
        std::string out = "{";
        for (unsigned char b : v.bytes) {
            // Each byte gives two digits, high half first, so 0x0A keeps its zero and is written
            // 0A.
            out += hex[b >> 4];
            out += hex[b & 15];
        }
        return out + "}";
    }
    case Kind::Collection:
        // SameValue compares collections by kind alone, so the empty brackets are enough for the
        // round trip.
        return "<>";
    }
    return {};
}

// Writes the properties first, then the children one level deeper, then the closing end. The depth
// serves only for the indentation.
void Write(const vcl::LayoutNode& node, std::string& out, int depth) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out += indent + "object " + node.name + ": " + node.className + "\n";
    for (const auto& property : node.properties) out += indent + "  " + property.first + " = " + Written(property.second) + "\n";
    for (const auto& child : node.children) Write(child, out, depth + 1);
    out += indent + "end\n";
}

// Once the kinds agree, only the field belonging to that kind is compared; the other fields are
// ignored.
bool SameValue(const vcl::LayoutValue& a, const vcl::LayoutValue& b) {
    using Kind = vcl::LayoutValue::Kind;
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case Kind::Integer:
        return a.integer == b.integer;
    case Kind::String:
        return a.text == b.text;
    case Kind::Identifier:
        return a.identifier == b.identifier;
    case Kind::Set:
        return a.members == b.members;
    case Kind::Binary:
        return a.bytes == b.bytes;
    case Kind::Collection:
        return true;
    }
    return false;
}

bool SameNode(const vcl::LayoutNode& a, const vcl::LayoutNode& b) {
    // Equal sizes are established before the loops, which index both nodes with the same i.
    // Properties and children must also agree in order.
    if (a.name != b.name || a.className != b.className || a.properties.size() != b.properties.size() ||
        a.children.size() != b.children.size())
        return false;
    for (std::size_t i = 0; i < a.properties.size(); ++i) {
        if (a.properties[i].first != b.properties[i].first) return false;
        if (!SameValue(a.properties[i].second, b.properties[i].second)) return false;
    }
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (!SameNode(a.children[i], b.children[i])) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vcl::LayoutNode root;
    try {
        root = vcl::ReadLayout(text);
    } catch (const vcl::EReadError& e) {
        CheckError(e, text);
        // Rejected text is a normal outcome for random input, so the run ends here without a
        // finding.
        return 0;
    } catch (const vcl::Exception&) {
        // The handler above takes every EReadError, so only other library exceptions get here.
        Require(false, "a failure other than EReadError");
    }
    // Checked before it is written, because a name holding a space or a line break would not come
    // through Write intact.
    CheckNode(root, text, 0);

    std::string written;
    Write(root, written, 0);
    vcl::LayoutNode reread;
    try {
        reread = vcl::ReadLayout(written);
    } catch (const vcl::EReadError& e) {
        // Prints the written text as well, because the fuzzer saves only the original input and
        // the failure lies in text derived from it.
        std::fprintf(stderr, "%s\n--- written text ---\n%s\n", e.Message().c_str(), written.c_str());
        Require(false, "the tree written back does not read");
    }
    Require(SameNode(root, reread), "the tree written back reads as a different tree");
    return 0;
}
