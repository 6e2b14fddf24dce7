// The command line the harness builds for xdotool must come back, argument
// for argument, from the parser Wine applies to it.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include "tests/wine/harness/XdoTool.h"

namespace {

using wineharness::QuoteCommandLineArgument;
using wineharness::SplitXdoArguments;
using wineharness::UnixPathToWindows;

// Returns just the arguments in commandLine, without the program word. Characters are widened and
// narrowed one by one, with no code page involved, which is lossless for the ASCII text used here.
std::vector<std::string> ParseLikeWindows(const std::string& commandLine) {
    // CommandLineToArgvW treats the first word as a program name with its
    // own rules; give it a plain one.
    const std::string full = "prog " + commandLine;
    std::wstring wide(full.begin(), full.end());
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(wide.c_str(), &count);
    std::vector<std::string> words;
    for (int i = 1; i < count; ++i) {
        std::wstring word(argv[i]);
        words.emplace_back(word.begin(), word.end());
    }
    // The pointer array and its strings are one block, so a single LocalFree releases both; the
    // words have been copied out by now.
    LocalFree(argv);
    return words;
}

// The extra word "next" shows whether an argument ends where it should: a closing quote escaped by
// a trailing backslash would swallow it, and an empty argument that got lost would leave one word,
// not two.
TEST(CommandLineQuoting, EachArgumentSurvivesTheParser) {
    const std::vector<std::string> cases = {
        "plain",
        "",
        "two words",
        "tab\there",
        "say \"hi\"",
        "trailing\\",
        "trailing space\\",
        "back\\\\\"slash",
        "C:\\Program Files\\x\\",
        "\"",
        "\\\\server\\share",
        "--clearmodifiers",
    };
    for (const auto& argument : cases) {
        const std::string commandLine = QuoteCommandLineArgument(argument) + " next";
        const auto parsed = ParseLikeWindows(commandLine);
        // Must stop the test on a mismatch, since the lines below index both words.
        ASSERT_EQ(parsed.size(), 2u) << "argument [" << argument << "] as " << commandLine;
        EXPECT_EQ(parsed[0], argument) << "as " << commandLine;
        EXPECT_EQ(parsed[1], "next") << "as " << commandLine;
    }
}

// Quotes group without ending a word, so "a b"x gives a bx. An empty pair of quotes still yields
// an empty word, whereas runs of blanks and empty input yield none.
TEST(XdoArgumentSplitting, BlanksSeparateAndQuotesGroup) {
    struct Case {
        std::string input;
        std::vector<std::string> words;
    };
    const std::vector<Case> cases = {
        {"key --clearmodifiers Escape", {"key", "--clearmodifiers", "Escape"}},
        {"  key   Return  ", {"key", "Return"}},
        {"type \"two words\"", {"type", "two words"}},
        {"type \"\"", {"type", ""}},
        {"search --name \"a b\"x", {"search", "--name", "a bx"}},
        {"", {}},
        {"key\talt+F4", {"key", "alt+F4"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitXdoArguments(c.input), c.words) << "input [" << c.input << "]";
}

// The root and a trailing slash both keep their final separator.
TEST(UnixPaths, MapToDriveZ) {
    struct Case {
        std::string unix;
        std::string windows;
    };
    const std::vector<Case> cases = {
        {"/tmp/x", "Z:\\tmp\\x"},
        {"/", "Z:\\"},
        {"/work/main/build/wine-xdo/", "Z:\\work\\main\\build\\wine-xdo\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(UnixPathToWindows(c.unix), c.windows);
}

}  // namespace
