#include "vcl/win32/Win32WindowSystem.h"

#include "base/Exception.h"
#include "base/win32/Win32Handles.h"
#include "vcl/Form.h"
#include "vcl/win32/Win32ButtonPeer.h"
#include "vcl/win32/Win32DisabledThreadWindows.h"
#include "vcl/win32/Win32Files.h"
#include "vcl/win32/Win32FormPeer.h"
#include "vcl/win32/Win32Icon.h"
#include "vcl/win32/Win32ModalScope.h"

namespace vcl::win32 {
namespace {

// The class of a form that was not read from a layout.
const std::string kDefaultFormClass = "TForm";

}  // namespace

Win32WindowSystem::~Win32WindowSystem() {
    for (const std::string& name : formClasses_) UnregisterClassA(name.c_str(), module_);
    if (buttonClassRegistered_) UnregisterClassA(Win32ButtonPeer::kClassName, module_);
}

void Win32WindowSystem::AdoptApplicationWindow(WindowHandle) {
    // The application object keeps the handle; the system needs nothing.
}

// The box is owned by the application window, which sits disabled beneath
// an open dialog of ours. A box is modal to the calling thread: its owner is
// disabled by the box itself, the thread's other windows (the dialog among
// them) here, for as long as the box is up. Closing the box enables its
// owner again, so the owner gets back the state it had; and the window that
// was active before the box (the dialog) is activated again once it is
// enabled, so that it stays in front and keeps the keyboard.
//
// An owner that is no window (destroyed, or never one) would make the
// system refuse the box, and the operator would see nothing: such a box is
// shown without an owner.
int Win32WindowSystem::ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                                  unsigned flags) {
    HWND ownerWindow = static_cast<HWND>(owner);
    if (ownerWindow && !IsWindow(ownerWindow)) ownerWindow = nullptr;
    HWND active = GetActiveWindow();
    const bool ownerWasEnabled = !ownerWindow || IsWindowEnabled(ownerWindow);
    Win32DisabledThreadWindows others(ownerWindow);
    const int result = ::MessageBoxA(ownerWindow, text.c_str(), caption.c_str(), flags);
    if (!ownerWasEnabled && IsWindow(ownerWindow) && IsWindowEnabled(ownerWindow)) EnableWindow(ownerWindow, FALSE);
    // A disabled window cannot be activated: enable first.
    others.EnableAgain();
    if (active && active != ownerWindow && IsWindow(active) && IsWindowVisible(active) && IsWindowEnabled(active))
        SetActiveWindow(active);
    return result;
}

std::string Win32WindowSystem::ExecutablePath() { return ModuleFileName(nullptr); }

bool Win32WindowSystem::FileExists(const std::string& path) { return IsExistingFile(path); }

bool Win32WindowSystem::ReadWholeFile(const std::string& path, std::string& bytes) {
    return ReadFileBytes(path, bytes);
}

bool Win32WindowSystem::FindDataResource(const std::string& name, std::string& bytes) {
    return ReadModuleResource(module_, name, bytes);
}

int Win32WindowSystem::ScreenPixelsPerInch() {
    WindowDc screen(nullptr);
    if (!screen) return 96;
    return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

std::unique_ptr<NativeIcon> Win32WindowSystem::DecodeIcon(const std::string& bytes, const IconFileInfo& info) {
    return DecodeIconFile(bytes, info);
}

const std::string& Win32WindowSystem::FormClass(const std::string& name) {
    const std::string& className = name.empty() ? kDefaultFormClass : name;
    for (const std::string& registered : formClasses_)
        if (registered == className) return registered;
    formClasses_.reserve(formClasses_.size() + 1);
    if (!Win32FormPeer::RegisterWindowClass(module_, className)) throw Exception("Error creating window class");
    formClasses_.push_back(className);
    return formClasses_.back();
}

std::unique_ptr<FormPeer> Win32WindowSystem::CreateFormPeer(TForm& form, WindowHandle owner) {
    if (!buttonClassRegistered_) {
        Win32ButtonPeer::RegisterWindowClass(module_);
        buttonClassRegistered_ = true;
    }
    const std::string className = FormClass(form.ClassName());
    return std::make_unique<Win32FormPeer>(form, static_cast<HWND>(owner), module_, className);
}

std::unique_ptr<ModalScope> Win32WindowSystem::BeginModal(FormPeer& form) {
    return std::make_unique<Win32ModalScope>(dynamic_cast<Win32FormPeer&>(form));
}

}  // namespace vcl::win32
