// The guard with entries of this program's own: processor faults of several
// kinds, raised codes, frame records of the callee, nested guarded calls,
// the caller's registers, and C++ exceptions of this module.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "host/PluginFailure.h"
#include "plugins/guard/ExceptionList.h"
#include "plugins/guard/ForeignCall.h"
#include "plugins/tests/GuardProbe.h"
#include "plugins/tests/TestPlugins.h"

// Calls call(argument) with ebx, esi, edi and ebp holding marks, and returns
// 1 if all four still hold them afterwards, else 0.
extern "C" int velmora_test_call_keeping_marks(void (*call)(void*), void* argument);
// Four pushes put call at 20(%esp) and argument at 24(%esp); pushing the argument shifts both by
// 4, so offset 24 then names call. The offsets count from esp because ebp holds a mark. eax is
// cleared before the first compare, so any mismatch leaves with 0, and the pops run either way.
asm(R"(
    .text
    .p2align 4
_velmora_test_call_keeping_marks:
    pushl %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl $0x11111111, %ebx
    movl $0x22222222, %esi
    movl $0x33333333, %edi
    movl $0x44444444, %ebp
    pushl 24(%esp)
    call *24(%esp)
    addl $4, %esp
    xorl %eax, %eax
    cmpl $0x11111111, %ebx
    jne 1f
    cmpl $0x22222222, %esi
    jne 1f
    cmpl $0x33333333, %edi
    jne 1f
    cmpl $0x44444444, %ebp
    jne 1f
    movl $1, %eax
1:
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

namespace {

using namespace velmora_test;

// The pointer itself is volatile, so the compiler must load it at run time and can't drop the
// store or swap it for a trap.
int* volatile g_nullTarget = nullptr;
void (*volatile g_nullCode)() = nullptr;

void VELMORA_CDECL WriteNullEntry(void*, HostContext*) { *g_nullTarget = 1; }
// The fetch at address 0 faults, so the faulting instruction and the address it touches are both
// 0, as calledAddress0 expects.
void VELMORA_CDECL CallNullEntry(void*, HostContext*) { g_nullCode(); }
void VELMORA_CDECL IllegalInstructionEntry(void*, HostContext*) { asm volatile("ud2"); }
void VELMORA_CDECL PrivilegedInstructionEntry(void*, HostContext*) { asm volatile("hlt"); }
void VELMORA_CDECL BreakpointEntry(void*, HostContext*) { asm volatile("int3"); }
void VELMORA_CDECL UnknownCodeEntry(void*, HostContext*) { RaiseException(0xE1234567u, 0, 0, nullptr); }
// Flags 0 leave out EXCEPTION_NONCONTINUABLE. The arguments are the text's address and its length
// without the terminator, 12 - 1 = 11. The text is local, so it is readable only while this frame
// is on the stack.
void VELMORA_CDECL ContinuableFailureEntry(void*, HostContext*) {
    const char text[] = "continuable";
    const ULONG_PTR arguments[] = {reinterpret_cast<ULONG_PTR>(text), sizeof text - 1};
    RaiseException(velmora::kSettingsFailureCode, 0, 2, arguments);
}
void VELMORA_CDECL MicrosoftCppEntry(void*, HostContext*) {
    const ULONG_PTR arguments[] = {0x19930520, 0, 0};
    RaiseException(0xE06D7363u, EXCEPTION_NONCONTINUABLE, 3, arguments);
}
void VELMORA_CDECL ForeignFailureFromCEntry(void*, HostContext*) { velmora::RaiseForeignFailure("from C"); }
void VELMORA_CDECL OwnVclExceptionEntry(void*, HostContext*) { throw vcl::EDatabaseError("own failure"); }
void VELMORA_CDECL OwnStdExceptionEntry(void*, HostContext*) { throw std::logic_error("own logic error"); }

// Volatile, so the compiler can't treat the recursion as endless and fold it away.
volatile bool g_keepRecursing = true;

// Each level hands its block to the next, so no frame can be reused.
__attribute__((noinline)) int Recurse(volatile char* parent) {
    volatile char block[4096];
    block[0] = static_cast<char>(parent[0] + 1);
    if (g_keepRecursing) Recurse(block);
    return block[0];
}

void VELMORA_CDECL StackOverflowEntry(void*, HostContext*) {
    volatile char start[1] = {0};
    Recurse(start);
}

struct FrameCase {
    const char* name;
    SPSettingsEntry entry;
    Outcome outcome;
    std::string message;
};

// The rows run in order on one thread, and the second stack overflow depends on it: it arrives as
// one again only if the guard page was set up anew after the first. The state before is read per
// row, so a row that disturbs the thread doesn't fail those after it.
TEST(PluginGuardFrames, ProcessorFaultsAndRaisedCodesArriveDescribed) {
    const std::string calledAddress0 = "Access violation at address 00000000. Execute of address 00000000";
    const std::vector<FrameCase> cases = {
        {"call through a null pointer", CallNullEntry, Outcome::External, calledAddress0},
        {"illegal instruction", IllegalInstructionEntry, Outcome::External, "Illegal instruction"},
        {"privileged instruction", PrivilegedInstructionEntry, Outcome::External, "Privileged instruction"},
        {"breakpoint", BreakpointEntry, Outcome::External, "Breakpoint"},
        {"stack overflow", StackOverflowEntry, Outcome::External, "Stack overflow"},
        // The first one used up the stack's guard page.
        {"second stack overflow", StackOverflowEntry, Outcome::External, "Stack overflow"},
        {"code of no known kind", UnknownCodeEntry, Outcome::External, "External exception E1234567"},
        {"continuable failure", ContinuableFailureEntry, Outcome::Failure, "continuable"},
        {"Microsoft C++ exception", MicrosoftCppEntry, Outcome::Foreign,
         "Failure of another kind in a channel plug-in"},
        {"failure of another kind raised from C", ForeignFailureFromCEntry, Outcome::Foreign, "from C"},
        // Same module: the exception is caught above the frame record and
        // thrown on, unchanged, once the record is gone.
        {"own vcl exception", OwnVclExceptionEntry, Outcome::OtherVcl, "own failure"},
        {"own std exception", OwnStdExceptionEntry, Outcome::OtherException, "own logic error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ThreadState before = ThreadState::Now();
        const CallOutcome result = CallGuarded(c.entry);
        EXPECT_EQ(ThreadState::Now(), before);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.message, c.message);
    }
}

// Calls CallForeignEntry directly, because CallGuarded turns what happens into a CallOutcome and
// the C++ type would no longer be visible. Both entries ignore their arguments, so null will do.
TEST(PluginGuardFrames, OwnExceptionKeepsItsType) {
    EXPECT_THROW(velmora::CallForeignEntry(OwnVclExceptionEntry, nullptr, nullptr), vcl::EDatabaseError);
    EXPECT_THROW(velmora::CallForeignEntry(OwnStdExceptionEntry, nullptr, nullptr), std::logic_error);
}

// A frame record that the callee pushed and never popped.
struct CalleeRecord {
    // Windows walks these records from fs:[0] and expects the link first and the handler at offset
    // 4, so the order of the fields is fixed.
    void* next;
    void* handler;
};

int g_calleeDispatches = 0;
int g_calleeUnwinds = 0;

// Runs twice for one fault: first in the search for a handler, then, with EXCEPTION_UNWINDING set,
// when the record is unwound. Returning ExceptionContinueSearch declines the fault in the first
// pass, so the search goes on to the guard further up.
EXCEPTION_DISPOSITION __cdecl CountingHandler(EXCEPTION_RECORD* record, void*, CONTEXT*, void*) {
    if (record->ExceptionFlags & EXCEPTION_UNWINDING)
        ++g_calleeUnwinds;
    else
        ++g_calleeDispatches;
    return ExceptionContinueSearch;
}

void VELMORA_CDECL EntryWithItsOwnFrameThatFaults(void*, HostContext*) {
    CalleeRecord record{velmora::ReadExceptionList(), reinterpret_cast<void*>(&CountingHandler)};
    velmora::WriteExceptionList(&record);
    *g_nullTarget = 1;
    velmora::WriteExceptionList(record.next);
}

// The fault first reaches CountingHandler (dispatches 1), which declines; the guard then takes it
// and unwinds, which calls the handler again (unwinds 1). A guard that merely put the old list
// head back would leave g_calleeUnwinds at 0.
TEST(PluginGuardFrames, CalleeFramesAreUnwoundThroughTheirHandlers) {
    g_calleeDispatches = g_calleeUnwinds = 0;
    const ThreadState before = ThreadState::Now();
    const CallOutcome result = CallGuarded(EntryWithItsOwnFrameThatFaults);
    EXPECT_EQ(ThreadState::Now(), before);
    EXPECT_EQ(result.outcome, Outcome::External);
    EXPECT_EQ(g_calleeDispatches, 1);
    EXPECT_EQ(g_calleeUnwinds, 1);
}

// Nested calls: an entry of this program that itself makes guarded calls
// into the plug-ins and catches what they report.
struct NestedLog {
    CallOutcome fault;
    CallOutcome failure;
    bool innerStateKept = false;
};
NestedLog g_nested;

// The state read first is the one with the outer guard in force. Both inner calls, one ended by a
// fault and one by a failure, have to bring back exactly that state. The test must set up plug-ins
// 2 and 3 beforehand.
void VELMORA_CDECL NestingEntry(void*, HostContext*) {
    const ThreadState inside = ThreadState::Now();
    g_nested.fault = CallGuarded(TestPlugins()[2].entry);
    g_nested.failure = CallGuarded(TestPlugins()[3].entry);
    g_nested.innerStateKept = ThreadState::Now() == inside;
}

void VELMORA_CDECL NestingEntryThatFaultsAfterwards(void* window, HostContext* context) {
    NestingEntry(window, context);
    *g_nullTarget = 1;
}

TEST(PluginGuardFrames, NestedGuardedCalls) {
    struct NestedCase {
        const char* name;
        SPSettingsEntry outer;
        Outcome outerOutcome;
    };
    const NestedCase cases[] = {
        {"outer returns", NestingEntry, Outcome::Returned},
        {"outer faults after the inner calls", NestingEntryThatFaultsAfterwards, Outcome::External},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAllTestPlugins();
        SetBehaviour(TestPlugins()[2], test_plugin::kWriteNull);
        SetBehaviour(TestPlugins()[3], test_plugin::kThrowFailure, "inner");
        g_nested = NestedLog{};
        const ThreadState before = ThreadState::Now();

        EXPECT_EQ(CallGuarded(c.outer).outcome, c.outerOutcome);

        EXPECT_EQ(ThreadState::Now(), before);
        EXPECT_EQ(g_nested.fault.outcome, Outcome::External);
        EXPECT_EQ(g_nested.failure.outcome, Outcome::Failure);
        EXPECT_EQ(g_nested.failure.message, "inner");
        EXPECT_TRUE(g_nested.innerStateKept);
    }
    ResetAllTestPlugins();
}

struct MarkedCall {
    SPSettingsEntry entry;
    Outcome outcome = Outcome::Unknown;
};

// A register that the compiled frames here don't touch reaches the guard with its mark; one they
// do use is saved on the stack and restored from there, which goes wrong if the guard comes back
// with a false esp or ebp.
void CallFromMarkedFrame(void* argument) {
    auto* call = static_cast<MarkedCall*>(argument);
    call->outcome = CallGuarded(call->entry).outcome;
}

// The guard's caller gets its callee-saved registers back however the
// entry ends, a fault included.
TEST(PluginGuardFrames, CallerRegistersSurvive) {
    const MarkedCall cases[] = {{nullptr, Outcome::Returned}, {WriteNullEntry, Outcome::External},
                                {IllegalInstructionEntry, Outcome::External}};
    for (const auto& c : cases) {
        // Only the entry is copied, so outcome starts as Unknown and the last check can't be met
        // by the expected value itself.
        MarkedCall call{c.entry};
        if (!call.entry) call.entry = TestPlugins()[0].entry;  // returns
        ResetAllTestPlugins();
        EXPECT_EQ(velmora_test_call_keeping_marks(CallFromMarkedFrame, &call), 1);
        EXPECT_EQ(call.outcome, c.outcome);
    }
}

}  // namespace
