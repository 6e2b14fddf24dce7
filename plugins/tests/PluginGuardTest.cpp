// What a plug-in's failure or fault becomes on the host's side of the guard,
// and that the guard leaves the thread as it found it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "host/PluginFailure.h"
#include "plugins/tests/GuardProbe.h"
#include "plugins/tests/TestPlugins.h"

namespace {

using namespace velmora_test;
using test_plugin::Behaviour;

struct GuardCase {
    const char* name;
    Behaviour behaviour;
    std::string message;   // handed to the plug-in
    Outcome outcome;
    std::string expected;  // the whole message, or its start when suffix is set
    const char* suffix;    // if set, the message starts with expected and ends with this
};

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// The size test has to come first: with a text of 3 bytes and an end of 5, the subtraction would
// wrap round and compare would throw std::out_of_range.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "中" in code page 936.
const std::string kWideCharacter = "\xD6\xD0";

std::string Repeat(const std::string& unit, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += unit;
    return text;
}

const std::vector<GuardCase>& GuardCases() {
    using namespace test_plugin;
    static const std::string longAscii(5000, 'x');
    // One single-byte character first, so that 4096 bytes, once a limit,
    // would fall inside a double-byte character.
    static const std::string longWide = "a" + Repeat(kWideCharacter, 2548);
    // longWide is 1 + 2 * 2548 = 5097 bytes long; its first 4096 hold the a, 2047 whole characters
    // and one lead byte. The text with a zero byte needs its length given, since a string made
    // from the bare literal would stop after the a. Two rows raise the failure code without usable
    // text and are expected as External under their bare code, not as Failure.
    static const std::vector<GuardCase> cases = {
        {"returns", kReturn, "", Outcome::Returned, "", nullptr},
        {"failure with a message", kThrowFailure, "x", Outcome::Failure, "x", nullptr},
        {"failure with an empty message", kThrowFailure, "", Outcome::Failure, "", nullptr},
        {"failure with a format directive", kThrowFailure, "a%sb", Outcome::Failure, "a%sb", nullptr},
        {"failure with a zero byte", kThrowFailure, std::string("a\0b", 3), Outcome::Failure, std::string("a\0b", 3),
         nullptr},
        {"failure in the system code page", kThrowFailure, "\xCD\xA8\xB5\xC0 " + kWideCharacter, Outcome::Failure,
         "\xCD\xA8\xB5\xC0 " + kWideCharacter, nullptr},
        {"failure raised without C++", kRaiseFailureDirectly, "direct", Outcome::Failure, "direct", nullptr},
        {"long failure arrives whole", kThrowFailure, longAscii, Outcome::Failure, longAscii, nullptr},
        {"long failure in the system code page", kThrowFailure, longWide, Outcome::Failure, longWide, nullptr},
        {"long failure raised without C++", kRaiseFailureDirectly, longWide, Outcome::Failure, longWide, nullptr},
        {"long failure of another kind", kThrowStdException, longWide, Outcome::Foreign, longWide, nullptr},
        {"std exception", kThrowStdException, "boom", Outcome::Foreign, "boom", nullptr},
        {"exception of no standard type", kThrowNonStdException, "", Outcome::Foreign,
         "Unknown failure in a channel plug-in", nullptr},
        {"write to address 0", kWriteNull, "", Outcome::External, "Access violation at address ",
         ". Write of address 00000000"},
        {"read of address 10", kReadLowAddress, "", Outcome::External, "Access violation at address ",
         ". Read of address 00000010"},
        {"fault inside RunPluginEntry", kWriteNullInsideRunPluginEntry, "", Outcome::External,
         "Access violation at address ", ". Write of address 00000000"},
        {"failure code without its text", kRaiseFailureWithoutText, "", Outcome::External,
         "External exception E0564C4D", nullptr},
        {"failure code with unreadable text", kRaiseFailureUnreadableText, "", Outcome::External,
         "External exception E0564C4D", nullptr},
        {"integer division by zero", kIntegerDivideByZero, "", Outcome::External, "Integer divide by zero", nullptr},
        {"float division by zero", kFloatDivideByZeroUnmasked, "", Outcome::External,
         "Floating point division by zero", nullptr},
        {"returns with float exceptions unmasked", kReturnWithFloatUnmasked, "", Outcome::Returned, "", nullptr},
    };
    return cases;
}

// The address an access violation names lies in the plug-in that faulted.
void ExpectFaultInside(const std::string& message, HMODULE module) {
    // Takes the eight hex digits after the 28 characters of start: a message that goes on with
    // 10001234 gives 0x10001234. The message must be at least 28 characters long, or substr
    // throws.
    const std::string start = "Access violation at address ";
    const ULONG_PTR address = std::strtoul(message.substr(start.size(), 8).c_str(), nullptr, 16);
    // An HMODULE is the address the image is mapped at, so the headers can be read straight from
    // memory. The bounds are half open: a module at 10000000 with a SizeOfImage of 5000, both hex,
    // covers addresses up to 10004FFF.
    const auto base = reinterpret_cast<ULONG_PTR>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    EXPECT_GE(address, base) << message;
    EXPECT_LT(address, base + nt->OptionalHeader.SizeOfImage) << message;
}

// The tests share the plug-ins loaded into this process, so these are reset on both sides of each
// test and none depends on which ran before.
class PluginGuard : public ::testing::Test {
protected:
    void SetUp() override { ResetAllTestPlugins(); }
    void TearDown() override { ResetAllTestPlugins(); }
};

TEST_F(PluginGuard, EachWayOutOfAPluginArrivesAsItsOwnOutcome) {
    ASSERT_EQ(GetACP(), 936u) << "the cases assume code page 936; run under cmake/wine-run.sh";
    const auto& plugins = TestPlugins();
    std::size_t row = 0;
    for (const auto& c : GuardCases()) {
        // Spread over all six libraries.
        const auto& plugin = plugins[row++ % plugins.size()];
        SCOPED_TRACE(std::string(c.name) + " in " + plugin.library);
        SetBehaviour(plugin, c.behaviour, c.message);
        const ThreadState before = ThreadState::Now();

        const CallOutcome result = CallGuarded(plugin.entry);

        EXPECT_EQ(ThreadState::Now(), before);
        EXPECT_EQ(result.outcome, c.outcome) << result.message.substr(0, 64);
        // A suffix marks a text whose middle, the address of the faulting instruction, depends on
        // where the library was loaded. A new row with a suffix must therefore be an access
        // violation raised in the plug-in's own code, since ExpectFaultInside parses that address.
        if (c.suffix) {
            EXPECT_TRUE(StartsWith(result.message, c.expected)) << result.message;
            EXPECT_TRUE(EndsWith(result.message, c.suffix)) << result.message;
            ExpectFaultInside(result.message, ModuleOf(plugin));
        } else if (c.expected.size() > 64) {
            // Long texts: sizes and a yes/no, not screens of bytes.
            EXPECT_EQ(result.message.size(), c.expected.size());
            EXPECT_TRUE(result.message == c.expected);
        } else {
            EXPECT_EQ(result.message, c.expected);
        }
        EXPECT_EQ(CallsOf(plugin).count, 1);
        SetBehaviour(plugin, test_plugin::kReturn);
        // With six libraries, row 6 is back at the first one, and the check above for exactly one
        // call holds there only because the count is cleared in between.
        ResetAllTestPlugins();
    }
}

TEST_F(PluginGuard, HundredAccessViolationsInARow) {
    const auto& plugin = TestPlugins().front();
    SetBehaviour(plugin, test_plugin::kWriteNull);
    const ThreadState before = ThreadState::Now();
    void* firstStack = nullptr;
    int caught = 0;
    for (int i = 0; i < 100; ++i) {
        // Each recovery must give back the whole stack.
        void* stack;
        // The volatile asm keeps the read inside the loop. esp should have the same value at this
        // point in each round, so even 4 bytes lost in one recovery show up in the next round's
        // comparison, long before the stack would run out.
        asm volatile("movl %%esp, %0" : "=r"(stack));
        if (i == 0) firstStack = stack;
        ASSERT_EQ(stack, firstStack) << "after " << i << " faults";

        const CallOutcome result = CallGuarded(plugin.entry);
        if (result.outcome == Outcome::External && StartsWith(result.message, "Access violation")) ++caught;
        ASSERT_EQ(ThreadState::Now(), before) << "after " << i + 1 << " faults";
    }
    EXPECT_EQ(caught, 100);
    EXPECT_EQ(CallsOf(plugin).count, 100);

    // After a hundred recoveries the same library still has to work normally. Its count goes on
    // from 100 to 101, so SetBehaviour must not clear it.
    SetBehaviour(plugin, test_plugin::kReturn);
    EXPECT_EQ(CallGuarded(plugin.entry).outcome, Outcome::Returned);
    EXPECT_EQ(CallsOf(plugin).count, 101);
}

// Each round makes four calls, the last into a plug-in that is given no behaviour here and
// returns. The round number in the text shows up a message left over from the round before. The
// state is compared once, so that check covers all 80 calls together.
TEST_F(PluginGuard, FailuresAndFaultsTakeTurnsWithoutHarm) {
    const auto& plugins = TestPlugins();
    const ThreadState before = ThreadState::Now();
    for (int round = 0; round < 20; ++round) {
        SetBehaviour(plugins[0], test_plugin::kWriteNull);
        SetBehaviour(plugins[1], test_plugin::kThrowFailure, "round " + std::to_string(round));
        SetBehaviour(plugins[2], test_plugin::kThrowStdException, "other");
        EXPECT_EQ(CallGuarded(plugins[0].entry).outcome, Outcome::External);
        const CallOutcome failure = CallGuarded(plugins[1].entry);
        EXPECT_EQ(failure.outcome, Outcome::Failure);
        EXPECT_EQ(failure.message, "round " + std::to_string(round));
        EXPECT_EQ(CallGuarded(plugins[2].entry).outcome, Outcome::Foreign);
        EXPECT_EQ(CallGuarded(plugins[3].entry).outcome, Outcome::Returned);
    }
    EXPECT_EQ(ThreadState::Now(), before);
}

// fs:[0] is per thread: faults on several threads at once each come back to
// their own thread's guard.
TEST_F(PluginGuard, FaultsOnSeveralThreadsAtOnce) {
    const auto& plugin = TestPlugins()[4];
    SetBehaviour(plugin, test_plugin::kWriteNull);
    constexpr int kThreads = 4;
    constexpr int kFaultsEach = 50;
    // One element per thread: each thread writes only to its own index and the vectors keep their
    // size, so no lock is needed. The results are read after the joins.
    std::vector<int> caught(kThreads, 0);
    std::vector<int> restored(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index t is captured by value because the loop goes on changing it; the rest is
        // captured by reference, which holds because the joins come before these locals go away.
        threads.emplace_back([&, t] {
            const ThreadState before = ThreadState::Now();
            for (int i = 0; i < kFaultsEach; ++i) {
                if (CallGuarded(plugin.entry).outcome == Outcome::External) ++caught[t];
                if (ThreadState::Now() == before) ++restored[t];
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(caught[t], kFaultsEach) << "thread " << t;
        EXPECT_EQ(restored[t], kFaultsEach) << "thread " << t;
    }
    // The total must be exactly 4 * 50 = 200, so a call that was lost or made twice also shows.
    EXPECT_EQ(CallsOf(plugin).count, kThreads * kFaultsEach);
}

}  // namespace
