#include "plugins/guard/GuardedCall.h"

#include <algorithm>
#include <malloc.h>

#include "plugins/guard/ExceptionList.h"

#if !defined(__i386__)
#error "The guard's frame record is the 32-bit x86 one."
#endif

// RtlUnwind may return with ebx, esi, edi and ebp changed, so it is called
// through this thunk, which keeps them for the handler that called it.
//   void velmora_unwind_to_frame(void* targetFrame, EXCEPTION_RECORD* record)
extern "C" void __cdecl velmora_unwind_to_frame(void* targetFrame, EXCEPTION_RECORD* record);
asm(R"(
    .text
    .p2align 4
_velmora_unwind_to_frame:
    pushl %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushl $0
    pushl 28(%esp)
    pushl $1f
    pushl 32(%esp)
    call _RtlUnwind@16
1:
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

namespace velmora {
namespace {

// The code Microsoft's C++ runtime raises for its exceptions: a failure of
// another kind, whatever the object it throws.
constexpr DWORD kMicrosoftCppExceptionCode = 0xE06D7363u;
constexpr DWORD kStackOverflowCode = 0xC00000FDu;

struct FrameRecord {
    FrameRecord* next;
    void* handler;
};

struct GuardFrame {
    FrameRecord record;  // first: the system hands its address to the handler
    void* resume[5];     // __builtin_setjmp's buffer
    GuardedCallResult* result;
};

struct FloatingPointControl {
    unsigned short x87;
    unsigned int sse;
};

FloatingPointControl SaveFloatingPointControl() noexcept {
    FloatingPointControl control;
    asm volatile("fnstcw %0" : "=m"(control.x87));
    asm volatile("stmxcsr %0" : "=m"(control.sse));
    return control;
}

// Pending x87 exceptions are cleared first: loading a control word that
// unmasks a pending one would raise it at the next floating-point instruction.
void RestoreFloatingPointControl(const FloatingPointControl& control) noexcept {
    asm volatile("fnclex\n\tfldcw %0" : : "m"(control.x87));
    asm volatile("ldmxcsr %0" : : "m"(control.sse));
}

// Whether length bytes from address can be read without a fault. Checked
// before a failure's text is copied, since a fault inside the handler would
// be a nested exception.
bool IsReadable(const void* address, std::size_t length) noexcept {
    auto at = reinterpret_cast<ULONG_PTR>(address);
    const ULONG_PTR end = at + length;
    if (end < at) return false;
    constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                                PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    while (at < end) {
        MEMORY_BASIC_INFORMATION region;
        if (VirtualQuery(reinterpret_cast<const void*>(at), &region, sizeof region) != sizeof region) return false;
        if (region.State != MEM_COMMIT || !(region.Protect & kReadable) || (region.Protect & PAGE_GUARD)) return false;
        at = reinterpret_cast<ULONG_PTR>(region.BaseAddress) + region.RegionSize;
    }
    return true;
}

void Capture(const EXCEPTION_RECORD& record, GuardedCallResult& result) noexcept {
    result.code = record.ExceptionCode;
    result.address = record.ExceptionAddress;
    result.argumentCount = std::min<DWORD>(record.NumberParameters, EXCEPTION_MAXIMUM_PARAMETERS);
    std::copy_n(record.ExceptionInformation, result.argumentCount, result.arguments);
    result.end = GuardedEnd::SystemException;

    if (record.ExceptionCode == kSettingsFailureCode || record.ExceptionCode == kForeignFailureCode) {
        // A failure record without its text, or whose text is not all
        // readable, is reported by its code.
        if (record.NumberParameters < kFailureArgumentCount) return;
        const auto* text = reinterpret_cast<const char*>(record.ExceptionInformation[0]);
        const std::size_t length = record.ExceptionInformation[1];
        if (length != 0 && !IsReadable(text, length)) return;
        result.text.Assign(text, length);
        result.end = record.ExceptionCode == kSettingsFailureCode ? GuardedEnd::SettingsFailure
                                                                  : GuardedEnd::ForeignFailure;
    } else if (record.ExceptionCode == kMicrosoftCppExceptionCode) {
        result.end = GuardedEnd::ForeignFailure;
    }
}

// The frame record's handler. Every exception raised above the frame ends
// here unless a frame nearer to it handles it first.
EXCEPTION_DISPOSITION __cdecl GuardHandler(EXCEPTION_RECORD* record, void* establisherFrame, CONTEXT*, void*) {
    if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) return ExceptionContinueSearch;
    auto* frame = static_cast<GuardFrame*>(establisherFrame);
    // Copied before the unwind: the text may live in the frames it discards.
    Capture(*record, *frame->result);
    // Runs the handlers of the frames above ours and leaves fs:[0] at ours.
    velmora_unwind_to_frame(&frame->record, record);
    __builtin_longjmp(frame->resume, 1);
}

// A C++ exception of this module's own runtime is caught here, above the
// frame record, so it never unwinds past the record.
__attribute__((noinline)) void CallCatchingOwnExceptions(SPSettingsEntry entry, void* window, HostContext* context,
                                                         GuardedCallResult& result) noexcept {
    try {
        entry(window, context);
    } catch (...) {
        result.escaped = std::current_exception();
        result.end = GuardedEnd::EscapedException;
    }
}

}  // namespace

__attribute__((noinline)) void RunGuarded(SPSettingsEntry entry, void* window, HostContext* context,
                                          GuardedCallResult& result) noexcept {
    result.end = GuardedEnd::Returned;
    // Read back after the jump: volatile, so that nothing comes from a register
    // that the jump did not restore.
    volatile FloatingPointControl control;
    {
        const FloatingPointControl saved = SaveFloatingPointControl();
        control.x87 = saved.x87;
        control.sse = saved.sse;
    }
    GuardFrame frame;
    frame.record.next = static_cast<FrameRecord*>(ReadExceptionList());
    frame.record.handler = reinterpret_cast<void*>(&GuardHandler);
    frame.result = &result;
    volatile GuardFrame& guarded = frame;

    if (__builtin_setjmp(frame.resume) == 0) {
        WriteExceptionList(&frame.record);
        CallCatchingOwnExceptions(entry, window, context, result);
        WriteExceptionList(guarded.record.next);
    } else {
        // Back from the handler: the frames above ours are gone and fs:[0]
        // holds our record. The interrupted code may have left the direction
        // flag set.
        WriteExceptionList(guarded.record.next);
        asm volatile("cld");
        // The overflow used up the stack's guard page; with the stack given
        // back, put it in place again so that the next overflow is caught too.
        const volatile DWORD& code = result.code;
        if (code == kStackOverflowCode) _resetstkoflw();
    }
    RestoreFloatingPointControl(FloatingPointControl{control.x87, control.sse});
}

}  // namespace velmora
