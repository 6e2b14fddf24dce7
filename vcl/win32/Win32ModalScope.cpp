#include "vcl/win32/Win32ModalScope.h"

namespace vcl::win32 {

// The active window is read before anything is disabled.
Win32ModalScope::Win32ModalScope(const Win32FormPeer& form)
    : form_(form), previouslyActive_(GetActiveWindow()), disabled_(form.Window()) {}

// The windows are enabled before the remembered one is activated: a
// disabled window cannot be activated.
Win32ModalScope::~Win32ModalScope() {
    disabled_.EnableAgain();
    if (form_.WasActiveWhenHidden() && previouslyActive_ && IsWindow(previouslyActive_))
        SetActiveWindow(previouslyActive_);
}

}  // namespace vcl::win32
