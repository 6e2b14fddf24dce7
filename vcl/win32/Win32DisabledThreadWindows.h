// The calling thread's top-level windows held disabled for a modal window:
// a form shown modally, or a message box.
#pragma once

#include "vcl/win32/Win32Api.h"

#include <vector>

namespace vcl::win32 {

class Win32DisabledThreadWindows {
public:
    // Disables every visible, enabled top-level window of the calling thread
    // but `spared` (null: none is spared). Throws std::bad_alloc, having
    // disabled nothing, when the windows cannot be listed.
    explicit Win32DisabledThreadWindows(HWND spared);
    // Enables them again unless EnableAgain already did.
    ~Win32DisabledThreadWindows() { EnableAgain(); }

    Win32DisabledThreadWindows(const Win32DisabledThreadWindows&) = delete;
    Win32DisabledThreadWindows& operator=(const Win32DisabledThreadWindows&) = delete;

    // Enables exactly the windows disabled here that still exist; once.
    void EnableAgain() noexcept;

private:
    std::vector<HWND> disabled_;
};

}  // namespace vcl::win32
