#include "vcl/win32/Win32ModalScope.h"

#include <new>

namespace vcl::win32 {
namespace {

struct Enumeration {
    HWND form;
    std::vector<HWND>* windows;
    bool outOfMemory;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM context) noexcept {
    auto& enumeration = *reinterpret_cast<Enumeration*>(context);
    if (window == enumeration.form || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
    try {
        enumeration.windows->push_back(window);
    } catch (...) {
        enumeration.outOfMemory = true;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

Win32ModalScope::Win32ModalScope(const Win32FormPeer& form) : form_(form), previouslyActive_(GetActiveWindow()) {
    // Collect first, then disable: disabling may change the window order.
    Enumeration enumeration{form.Window(), &disabled_, false};
    EnumThreadWindows(GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&enumeration));
    if (enumeration.outOfMemory) throw std::bad_alloc();
    for (HWND window : disabled_) EnableWindow(window, FALSE);
}

Win32ModalScope::~Win32ModalScope() {
    for (HWND window : disabled_)
        if (IsWindow(window)) EnableWindow(window, TRUE);
    if (form_.WasActiveWhenHidden() && previouslyActive_ && IsWindow(previouslyActive_))
        SetActiveWindow(previouslyActive_);
}

}  // namespace vcl::win32
