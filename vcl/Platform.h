// What the form layer needs from the window system. One implementation drives
// real Win32 windows (vcl/win32), the other records everything in memory for
// native unit tests (vcl/headless). The settings logic never sees either.
#pragma once

#include <memory>
#include <string>

namespace vcl {

using WindowHandle = void*;

class TForm;
class TListBox;
struct IconFileInfo;

// A native control that can be asked to repaint itself.
class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual void Invalidate() = 0;
};

// The native side of a list box. Rows are text in the system code page.
class ListBoxPeer : public ControlPeer {
public:
    virtual void AddRow(const std::string& text) = 0;
    virtual int SelectedIndex() const = 0;  // -1 when none
    virtual void SetSelectedIndex(int index) = 0;
};

// A decoded icon, owned by the form that loaded it.
class NativeIcon {
public:
    virtual ~NativeIcon() = default;
};

// The native window of a form and its controls, created hidden.
class FormPeer {
public:
    virtual ~FormPeer() = default;  // destroys the window and its controls
    virtual WindowHandle Handle() const = 0;
    virtual void ApplyIcon(const NativeIcon* icon) = 0;
    virtual void CenterOnScreen() = 0;
    // Shows and activates the window and focuses the first control in the
    // tab order.
    virtual void ShowAndActivate() = 0;
    // Dispatches the thread's messages until a close request ends the form.
    virtual void RunModalLoop() = 0;
    virtual void Hide() = 0;
    // Destroys the window ahead of the form; may fail.
    virtual void Destroy() = 0;
};

// While alive, the calling thread's other visible and enabled top-level
// windows are disabled; destruction enables those that still exist and
// activates the previously active window again if the form was active.
class ModalScope {
public:
    virtual ~ModalScope() = default;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Takes a window as the application window; null is accepted.
    virtual void AdoptApplicationWindow(WindowHandle window) = 0;
    // 8-bit message box owned by `owner` (may be null). Returns the button.
    virtual int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                           unsigned flags) = 0;
    // Full path of the process's executable file, 8-bit.
    virtual std::string ExecutablePath() = 0;
    // True only for an existing file, not for a folder.
    virtual bool FileExists(const std::string& path) = 0;
    // Reads a whole file; false when it cannot be opened for reading.
    virtual bool ReadWholeFile(const std::string& path, std::string& bytes) = 0;
    // A data resource of the library's own module; false when missing.
    virtual bool FindDataResource(const std::string& name, std::string& bytes) = 0;
    virtual int ScreenPixelsPerInch() = 0;
    // Decodes a checked icon file; throws vcl::Exception when it cannot.
    virtual std::unique_ptr<NativeIcon> DecodeIcon(const std::string& bytes, const IconFileInfo& info) = 0;

    // Creates the form's window (hidden) and its controls; throws
    // vcl::Exception when the window cannot be created.
    virtual std::unique_ptr<FormPeer> CreateFormPeer(TForm& form, WindowHandle owner) = 0;
    virtual std::unique_ptr<ModalScope> BeginModal(FormPeer& form) = 0;
};

// The platform in use; set once at load time (library entry or test main).
Platform& CurrentPlatform();
void SetCurrentPlatform(Platform* platform);

}  // namespace vcl
