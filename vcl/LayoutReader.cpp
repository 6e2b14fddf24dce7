/*
 * Parses the text of a layout into a tree of LayoutNode by recursive descent. ReadLayout drops a
 * byte order mark and hands the rest to a Parser, whose Document reads one root object and insists
 * that only blanks follow it. Object, Value and their helpers share one cursor, pos_, with line_
 * kept in step for error messages. Only syntax is checked here; whether a class or property exists
 * is for the caller to decide.
 */
#include "vcl/LayoutReader.h"

#include <cctype>

#include "base/Exception.h"
#include "base/Text.h"

namespace vcl {
namespace {

// Bounds the recursion of Object. The root has depth 0, so depth 16 still passes and 17 fails.
constexpr int kMaxDepth = 16;

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    LayoutNode Document() {
        SkipBlank();
        LayoutNode root = Object(0);
        SkipBlank();
        if (pos_ != text_.size()) Fail("text after the last 'end'");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw EReadError("Layout error at line " + std::to_string(line_) + ": " + what);
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    // The one place that steps over a newline, which keeps line_ right; QuotedString fails at a
    // newline instead of passing it.
    void SkipBlank() {
        while (!AtEnd()) {
            char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else {
                break;
            }
        }
    }

    static bool IsNameChar(char c) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // may hold. Accepting the dot keeps Font.Name a single name.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
    }

    std::string Name() {
        SkipBlank();
        size_t start = pos_;
        while (!AtEnd() && IsNameChar(text_[pos_])) ++pos_;
        if (start == pos_) Fail("a name was expected");
        return std::string(text_.substr(start, pos_ - start));
    }

    void Expect(char c) {
        SkipBlank();
        if (Peek() != c) Fail(std::string("'") + c + "' was expected");
        ++pos_;
    }

    LayoutNode Object(int depth) {
        if (depth > kMaxDepth) Fail("components nested too deeply");
        if (Name() != "object") Fail("'object' was expected");
        LayoutNode node;
        node.name = Name();
        Expect(':');
        node.className = Name();
        for (;;) {
            SkipBlank();
            if (AtEnd()) Fail("'end' was expected");
            // Whether a property or a nested component follows shows only once the word is read.
            // Position and line are saved so that Object can start again at its own keyword.
            size_t mark = pos_;
            int markLine = line_;
            std::string word = Name();
            if (word == "end") return node;
            if (word == "object") {
                pos_ = mark;
                line_ = markLine;
                node.children.push_back(Object(depth + 1));
                continue;
            }
            Expect('=');
            // Properties keep their file order, repeated names included.
            node.properties.emplace_back(word, Value());
        }
    }

    LayoutValue Value() {
        SkipBlank();
        LayoutValue v;
        char c = Peek();
        if (c == '\'') {
            v.kind = LayoutValue::Kind::String;
            v.text = Utf8ToWide(QuotedString());
        } else if (c == '-' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
            v.kind = LayoutValue::Kind::Integer;
            v.integer = Integer();
        } else if (c == '[') {
            v.kind = LayoutValue::Kind::Set;
            ++pos_;
            SkipBlank();
            // The empty set is handled apart because the loop below demands a name after '[' and
            // after each comma, so a trailing comma fails.
            if (Peek() == ']') {
                ++pos_;
                return v;
            }
            for (;;) {
                v.members.push_back(Name());
                SkipBlank();
                if (Peek() == ']') {
                    ++pos_;
                    return v;
                }
                Expect(',');
            }
        } else if (c == '(') {
            // List items are separated by blanks, not commas, and stay text: (331 401) gives the
            // members "331" and "401". An empty list is accepted.
            v.kind = LayoutValue::Kind::Set;
            ++pos_;
            for (;;) {
                SkipBlank();
                if (AtEnd()) Fail("')' was expected");
                if (Peek() == ')') {
                    ++pos_;
                    return v;
                }
                size_t start = pos_;
                while (!AtEnd() && (IsNameChar(Peek()) || Peek() == '-' || Peek() == '$')) ++pos_;
                if (start == pos_) Fail("a list item was expected");
                v.members.emplace_back(text_.substr(start, pos_ - start));
            }
        } else if (c == '{') {
            v.kind = LayoutValue::Kind::Binary;
            ++pos_;
            v.bytes = HexBytes();
        } else if (c == '<') {
            v.kind = LayoutValue::Kind::Collection;
            ++pos_;
            // Only an empty collection is accepted; any entry before the '>' fails.
            Expect('>');
        } else {
            v.kind = LayoutValue::Kind::Identifier;
            v.identifier = Name();
        }
        return v;
    }

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    std::string HexBytes() {
        std::string out;
        // Holds the first digit of a pair, or -1 between pairs. Blanks and line breaks may fall
        // anywhere, even inside a pair: F then F gives 15 * 16 + 15 = 255.
        int high = -1;
        for (;;) {
            SkipBlank();
            if (AtEnd()) Fail("'}' was expected");
            char c = text_[pos_++];
            if (c == '}') {
                if (high >= 0) Fail("odd number of hex digits");
                return out;
            }
            int d = HexDigit(c);
            if (d < 0) Fail("a hex digit was expected");
            if (high < 0) {
                high = d;
            } else {
                out.push_back(static_cast<char>(high * 16 + d));
                high = -1;
            }
        }
    }

    std::string QuotedString() {
        std::string out;
        ++pos_;  // opening quote
        for (;;) {
            if (AtEnd() || Peek() == '\n') Fail("unterminated string");
            char c = text_[pos_++];
            if (c == '\'') {
                // A doubled quote adds one quote and reading goes on; a single one ends the
                // string. At the end of the text Peek gives '\0', so a closing quote may be the
                // very last character.
                if (Peek() != '\'') return out;
                ++pos_;
            }
            out.push_back(c);
        }
    }

    std::int64_t Integer() {
        bool negative = false;
        // The sign comes before the base mark, so -$10 gives -16.
        if (Peek() == '-') {
            negative = true;
            ++pos_;
        }
        int base = 10;
        if (Peek() == '$') {
            base = 16;
            ++pos_;
        }
        std::int64_t value = 0;
        int digits = 0;
        while (!AtEnd()) {
            char c = Peek();
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else break;
            // Twelve digits, leading zeros included, cannot overflow 64 bits even in hex, where
            // they stay below 2^48. The narrower 32-bit range is checked in AsInt32.
            if (++digits > 12) Fail("number too large");
            value = value * base + d;
            ++pos_;
        }
        if (digits == 0) Fail("a number was expected");
        return negative ? -value : value;
    }

    // A view, so the caller's text must outlive the parser; the nodes hold copies and do not
    // depend on it.
    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

LayoutNode ReadLayout(std::string_view text) {
    // A UTF-8 byte order mark is allowed at the start.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return Parser(text).Document();
}

}  // namespace vcl
