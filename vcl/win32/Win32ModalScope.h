// The modal state of a form: the thread's other top-level windows disabled
// while it lasts.
#pragma once

#include "vcl/win32/Win32Api.h"

#include "vcl/Platform.h"
#include "vcl/win32/Win32DisabledThreadWindows.h"
#include "vcl/win32/Win32FormPeer.h"

namespace vcl::win32 {

class Win32ModalScope final : public ModalScope {
public:
    // Remembers the active window and disables every other visible, enabled
    // top-level window of the calling thread.
    explicit Win32ModalScope(const Win32FormPeer& form);
    // Enables those that still exist; if the form was active when it was
    // hidden, activates the remembered window again. The form must outlive
    // the scope.
    ~Win32ModalScope() override;

    Win32ModalScope(const Win32ModalScope&) = delete;
    Win32ModalScope& operator=(const Win32ModalScope&) = delete;

private:
    const Win32FormPeer& form_;
    HWND previouslyActive_;
    Win32DisabledThreadWindows disabled_;
};

}  // namespace vcl::win32
