#pragma once
// Waiting in a GUI test: every wait keeps the calling thread's queue moving,
// so windows it owns keep painting and cross-thread SendMessage calls made
// to them (a message box disabling its owner, say) do not dead-lock.
#include <windows.h>

#include <functional>

namespace wineharness {

// Dispatches whatever is queued for the calling thread right now.
void PumpPendingMessages();

// Pumps messages until done() returns true or timeoutMs passes.
// Returns done()'s last value.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs);

// Pumps messages for about the given time; for letting a window settle
// after input, never as a substitute for waiting on a condition.
void PumpFor(int milliseconds);

// While alive, the messages the harness pumps on this thread go through
// IsDialogMessage for the given top-level window first, so that Tab, space
// and Return move between and press its controls as in a dialog box. For
// a modeless window the test thread itself owns; a modal dialog runs its
// own loop.
class DialogKeyboardScope {
public:
    explicit DialogKeyboardScope(HWND window);
    ~DialogKeyboardScope();
    DialogKeyboardScope(const DialogKeyboardScope&) = delete;
    DialogKeyboardScope& operator=(const DialogKeyboardScope&) = delete;

private:
    HWND previous_;
};

}  // namespace wineharness
