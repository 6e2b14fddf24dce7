/*
 * Lists the thread's windows that a modal window must block, disables them, and later enables that
 * same list again.
 */
#include "vcl/win32/Win32DisabledThreadWindows.h"

#include <new>

namespace vcl::win32 {
namespace {

struct Enumeration {
    HWND spared;
    std::vector<HWND>* windows;
    bool outOfMemory;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM context) noexcept {
    auto& enumeration = *reinterpret_cast<Enumeration*>(context);
    // Windows already disabled are left out, so EnableAgain does not enable what someone else
    // disabled.
    if (window == enumeration.spared || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
    // An exception must not cross the system's enumeration, so it becomes a flag that the
    // constructor turns back into bad_alloc.
    try {
        enumeration.windows->push_back(window);
    } catch (...) {
        enumeration.outOfMemory = true;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

Win32DisabledThreadWindows::Win32DisabledThreadWindows(HWND spared) {
    // Collect first, then disable: disabling may change the window order.
    Enumeration enumeration{spared, &disabled_, false};
    EnumThreadWindows(GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&enumeration));
    if (enumeration.outOfMemory) throw std::bad_alloc();
    for (HWND window : disabled_) EnableWindow(window, FALSE);
}

void Win32DisabledThreadWindows::EnableAgain() noexcept {
    for (HWND window : disabled_)
        if (IsWindow(window)) EnableWindow(window, TRUE);
    // The emptied list makes a second call do nothing.
    disabled_.clear();
}

}  // namespace vcl::win32
