// A plug-in failure's text reaches the host whole and byte for byte, however
// long; a text that cannot be read over its whole length counts as none; and
// when the heap has no room for a copy, the start of the text stands in for
// it, marked as cut.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/PluginFailure.h"
#include "plugins/tests/GuardProbe.h"
#include "plugins/tests/TestPlugins.h"

namespace {

using namespace velmora_test;

// length bytes of text that holds what a copy could get wrong: double-byte
// characters of code page 936 at odd and even offsets, format signs, a line
// break; and, at some lengths, a lead byte without its second byte at the
// end. No zero byte: a std::exception's text ends at the first one.
std::string TextOfLength(std::size_t length) {
    static const std::string unit = "A\xD6\xD0\xB5\xC0%s\nbc\xCD\xA8";
    std::string text;
    text.reserve(length);
    while (text.size() < length) text += unit;
    text.resize(length);
    return text;
}

// Where two texts first differ, for a readable failure message.
std::string FirstDifference(const std::string& seen, const std::string& expected) {
    const auto at = std::mismatch(seen.begin(), seen.end(), expected.begin(), expected.end());
    return "sizes " + std::to_string(seen.size()) + " and " + std::to_string(expected.size()) +
           ", first difference at byte " + std::to_string(at.first - seen.begin());
}

class PluginFailureText : public ::testing::Test {
protected:
    void SetUp() override { ResetAllTestPlugins(); }
    void TearDown() override { ResetAllTestPlugins(); }
};

TEST_F(PluginFailureText, WholeTextArrivesUnchangedWhateverItsLength) {
    ASSERT_EQ(GetACP(), 936u) << "the texts assume code page 936; run under cmake/wine-run.sh";
    struct Way {
        const char* name;
        test_plugin::Behaviour behaviour;
        Outcome outcome;
        std::string emptyText;  // what arrives for a text of length 0
    };
    const Way ways[] = {
        {"PluginFailure in RunPluginEntry", test_plugin::kThrowFailure, Outcome::Failure, ""},
        {"RaiseSettingsFailure", test_plugin::kRaiseFailureDirectly, Outcome::Failure, ""},
        {"std exception in RunPluginEntry", test_plugin::kThrowStdException, Outcome::Foreign,
         "Failure of another kind in a channel plug-in"},
    };
    const std::size_t lengths[] = {0, 1, 4095, 4096, 4097, 10000, 100000};
    const auto& plugin = TestPlugins()[2];
    for (const Way& way : ways) {
        for (std::size_t length : lengths) {
            SCOPED_TRACE(std::string(way.name) + ", " + std::to_string(length) + " bytes");
            const std::string text = TextOfLength(length);
            SetBehaviour(plugin, way.behaviour, text);
            const CallOutcome result = CallGuarded(plugin.entry);
            EXPECT_EQ(result.outcome, way.outcome);
            const std::string& expected = length == 0 ? way.emptyText : text;
            EXPECT_TRUE(result.message == expected) << FirstDifference(result.message, expected);
        }
    }
}

// A run of readable bytes that ends where a page without access begins.
class ReadableRun {
public:
    explicit ReadableRun(std::size_t readable) {
        const std::size_t page = 4096;
        const std::size_t pages = (readable + page - 1) / page;
        base_ = static_cast<char*>(VirtualAlloc(nullptr, (pages + 1) * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        if (!base_) return;
        DWORD old = 0;
        VirtualProtect(base_ + pages * page, page, PAGE_NOACCESS, &old);
        start_ = base_ + pages * page - readable;
        const std::string text = TextOfLength(readable);
        std::copy(text.begin(), text.end(), start_);
    }
    ~ReadableRun() {
        if (base_) VirtualFree(base_, 0, MEM_RELEASE);
    }
    ReadableRun(const ReadableRun&) = delete;
    ReadableRun& operator=(const ReadableRun&) = delete;

    const char* Start() const { return start_; }

private:
    char* base_ = nullptr;
    char* start_ = nullptr;
};

struct RaisedRecord {
    DWORD code;
    const char* text;
    std::size_t length;
};
RaisedRecord g_raised;

void VELMORA_CDECL RaiseRecordEntry(void*, HostContext*) {
    const ULONG_PTR arguments[] = {reinterpret_cast<ULONG_PTR>(g_raised.text), g_raised.length};
    RaiseException(g_raised.code, EXCEPTION_NONCONTINUABLE, 2, arguments);
}

TEST_F(PluginFailureText, TextThatCannotBeReadWholeCountsAsNone) {
    const ReadableRun run4000(4000);
    const ReadableRun run6000(6000);
    ASSERT_NE(run4000.Start(), nullptr);
    ASSERT_NE(run6000.Start(), nullptr);
    const std::string settings = "External exception E0564C4D";
    struct Case {
        const char* name;
        DWORD code;
        const char* text;
        std::size_t length;
        Outcome outcome;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no text, no length", velmora::kSettingsFailureCode, nullptr, 0, Outcome::Failure, ""},
        {"no text with a length", velmora::kSettingsFailureCode, nullptr, 7, Outcome::External, settings},
        {"text in no memory", velmora::kSettingsFailureCode, reinterpret_cast<const char*>(0x10), 5,
         Outcome::External, settings},
        {"all readable up to the page without access", velmora::kSettingsFailureCode, run4000.Start(), 4000,
         Outcome::Failure, TextOfLength(4000)},
        {"one byte past the readable ones", velmora::kSettingsFailureCode, run4000.Start(), 4001, Outcome::External,
         settings},
        // More than 4096 readable bytes, and a length beyond them.
        {"long text, length past the readable ones", velmora::kSettingsFailureCode, run6000.Start(), 6001,
         Outcome::External, settings},
        {"length far past the readable ones", velmora::kSettingsFailureCode, run6000.Start(), 100000,
         Outcome::External, settings},
        {"failure of another kind past the readable ones", velmora::kForeignFailureCode, run4000.Start(), 4001,
         Outcome::External, "External exception E0564C4F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_raised = {c.code, c.text, c.length};
        const ThreadState before = ThreadState::Now();
        const CallOutcome result = CallGuarded(RaiseRecordEntry);
        EXPECT_EQ(ThreadState::Now(), before);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_TRUE(result.message == c.message) << FirstDifference(result.message, c.message);
    }
}

// While it lives, no free block of the address space holds size bytes: all
// larger ones are reserved (not committed) in pieces, so that the heap cannot
// get a block of that size either.
class AddressSpaceWithoutRoomFor {
public:
    explicit AddressSpaceWithoutRoomFor(std::size_t size) {
        for (std::size_t piece = std::size_t{1} << 30; piece >= size; piece /= 2) {
            while (void* reserved = VirtualAlloc(nullptr, piece, MEM_RESERVE, PAGE_NOACCESS))
                reserved_.push_back(reserved);
        }
    }
    ~AddressSpaceWithoutRoomFor() {
        for (void* reserved : reserved_) VirtualFree(reserved, 0, MEM_RELEASE);
    }
    AddressSpaceWithoutRoomFor(const AddressSpaceWithoutRoomFor&) = delete;
    AddressSpaceWithoutRoomFor& operator=(const AddressSpaceWithoutRoomFor&) = delete;

private:
    std::vector<void*> reserved_;
};

// size readable bytes that start with TextOfLength's pattern.
class LargeText {
public:
    explicit LargeText(std::size_t size)
        : base_(static_cast<char*>(VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE))) {
        if (!base_) return;
        const std::string start = TextOfLength(8192);
        std::copy(start.begin(), start.end(), base_);
    }
    ~LargeText() {
        if (base_) VirtualFree(base_, 0, MEM_RELEASE);
    }
    LargeText(const LargeText&) = delete;
    LargeText& operator=(const LargeText&) = delete;

    const char* Text() const { return base_; }

private:
    char* base_;
};

TEST_F(PluginFailureText, WithoutHeapRoomTheStartOfTheTextArrivesMarkedAsCut) {
    constexpr std::size_t kSize = 16u << 20;
    const LargeText text(kSize);
    ASSERT_NE(text.Text(), nullptr);
    std::string message;
    Outcome outcome;
    {
        const AddressSpaceWithoutRoomFor full(kSize);
        void* probe = HeapAlloc(GetProcessHeap(), 0, kSize);
        HeapFree(GetProcessHeap(), 0, probe);
        ASSERT_EQ(probe, nullptr) << "the heap still found room";
        g_raised = {velmora::kSettingsFailureCode, text.Text(), kSize};
        const CallOutcome result = CallGuarded(RaiseRecordEntry);
        outcome = result.outcome;
        message = result.message;
    }
    EXPECT_EQ(outcome, Outcome::Failure);
    // Byte 4095 of the text starts a double-byte character, which the cut
    // leaves out whole.
    ASSERT_TRUE(IsDBCSLeadByte(static_cast<BYTE>(TextOfLength(4096)[4095])));
    const std::string expected = TextOfLength(4095) + "...";
    EXPECT_TRUE(message == expected) << FirstDifference(message, expected);

    // With room again, the same text arrives whole.
    g_raised = {velmora::kSettingsFailureCode, text.Text(), kSize};
    const CallOutcome whole = CallGuarded(RaiseRecordEntry);
    EXPECT_EQ(whole.outcome, Outcome::Failure);
    EXPECT_EQ(whole.message.size(), kSize);
    EXPECT_TRUE(whole.message.compare(0, 8192, TextOfLength(8192)) == 0);
}

}  // namespace
