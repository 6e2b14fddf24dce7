/*
 * Runs the calling thread's message loop in short slices while a test waits for a condition.
 */
#include "tests/wine/harness/MessagePump.h"

#include <windows.h>

namespace wineharness {

namespace {
constexpr DWORD kPollMs = 10;
thread_local HWND dialogForKeys = nullptr;
}  // namespace

// Scopes nest: each remembers the window before it, so they must end in reverse order on the same
// thread.
DialogKeyboardScope::DialogKeyboardScope(HWND window) : previous_(dialogForKeys) { dialogForKeys = window; }

DialogKeyboardScope::~DialogKeyboardScope() { dialogForKeys = previous_; }

void PumpPendingMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message the dialog code has handled must not be dispatched again.
        if (dialogForKeys && IsWindow(dialogForKeys) && IsDialogMessageA(dialogForKeys, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        PumpPendingMessages();
        if (done()) return true;
        // Unsigned subtraction survives the tick counter's wrap: 0x10 - 0xFFFFFFF0 is 0x20, 32 ms.
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= static_cast<DWORD>(timeoutMs)) return done();
        const DWORD left = static_cast<DWORD>(timeoutMs) - elapsed;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, left < kPollMs ? left : kPollMs, QS_ALLINPUT);
    }
}

void PumpFor(int milliseconds) {
    PumpUntil([] { return false; }, milliseconds);
}

}  // namespace wineharness
