// A call into another module with a structured-exception frame around it.
//
// GCC for 32-bit Windows has no __try, so the frame is built by hand: a frame
// record on fs:[0] whose handler copies out what the exception carries,
// unwinds the frames above its own and jumps back into RunGuarded. The
// result is plain data; turning it into a C++ exception is the caller's
// business, once the frame record is gone.
#pragma once

#include <windows.h>

#include <cstddef>
#include <exception>

#include "host/PluginEntries.h"
#include "host/PluginFailure.h"
#include "plugins/guard/FailureTextCopy.h"

namespace velmora {

enum class GuardedEnd {
    Returned,          // the entry returned normally
    SettingsFailure,   // kSettingsFailureCode, its text readable over its whole length
    ForeignFailure,    // kForeignFailureCode, or a C++ exception of another runtime
    SystemException,   // a processor fault or any other exception
    EscapedException,  // a C++ exception of this module left the entry
};

struct GuardedCallResult {
    GuardedEnd end = GuardedEnd::Returned;
    DWORD code = 0;                  // the exception's code
    const void* address = nullptr;   // where it was raised
    DWORD argumentCount = 0;
    ULONG_PTR arguments[EXCEPTION_MAXIMUM_PARAMETERS] = {};
    FailureTextCopy text;            // a failure's text, whole unless the heap was short
    std::exception_ptr escaped;      // for EscapedException
};

// Calls entry(window, context) behind the frame. Leaves fs:[0], the x87
// control word and MXCSR as they were before the call, however it ends.
void RunGuarded(SPSettingsEntry entry, void* window, HostContext* context, GuardedCallResult& result) noexcept;

}  // namespace velmora
