// A form's top-level window: a dialog frame holding the form's controls,
// shown modally by its own message loop.
#pragma once

#include "vcl/win32/Win32Api.h"

#include <memory>
#include <string>
#include <vector>

#include "base/win32/Win32Handles.h"
#include "vcl/Form.h"
#include "vcl/Platform.h"
#include "vcl/win32/Win32ButtonPeer.h"
#include "vcl/win32/Win32ListBoxPeer.h"
#include "vcl/win32/Win32ShapePeer.h"
#include "vcl/win32/Win32Window.h"

namespace vcl::win32 {

class Win32FormPeer final : public FormPeer, private Win32Window {
public:
    // Registers a form window class of that name for the module; false when
    // the system refuses.
    static bool RegisterWindowClass(HINSTANCE module, const std::string& className);

    // Creates the hidden window (of a class registered above) with the
    // form's controls; throws vcl::Exception when it cannot, leaving nothing.
    Win32FormPeer(TForm& form, HWND owner, HINSTANCE module, const std::string& className);
    ~Win32FormPeer() override;

    HWND Window() const noexcept { return Win32Window::Window(); }
    // Whether the window was the thread's active window just before Hide.
    bool WasActiveWhenHidden() const noexcept { return wasActiveWhenHidden_; }

    WindowHandle Handle() const override { return Window(); }
    void ApplyIcon(const NativeIcon* icon) override;
    void CenterOnScreen() override;
    void ShowAndActivate() override;
    void RunModalLoop() override;
    void Hide() override;
    void Destroy() override;

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void CreateControls(HINSTANCE module);
    void DetachControls() noexcept;
    void DestroyAll() noexcept;

    bool IsForForm(HWND target) const noexcept;
    // Tab, Enter and Esc of the form's keyboard interface; true when handled.
    bool HandleDialogKey(const MSG& message);
    void MoveFocus(HWND from, bool backwards) const noexcept;
    HWND FirstTabStop() const noexcept;
    Win32ButtonPeer* ButtonFor(HWND window) const noexcept;
    Win32ListBoxPeer* ListFor(HWND window) const noexcept;
    void PaintShapes();
    void EraseBackground(HDC dc) const noexcept;

    TForm& form_;
    UniqueFont font_;
    HFONT dialogFont_ = nullptr;  // font_, or the system's when it could not be made
    std::vector<std::unique_ptr<Win32ShapePeer>> shapes_;
    std::vector<std::unique_ptr<Win32ListBoxPeer>> lists_;
    std::vector<std::unique_ptr<Win32ButtonPeer>> buttons_;
    std::vector<HWND> tabStops_;   // in tab order
    HICON icon_ = nullptr;  // owned by the form's TIcon
    SIZE screen_{};                // the primary screen, as centring needs it
    HWND lastFocus_ = nullptr;     // the control that had the focus when the form was deactivated
    bool closeRequested_ = false;
    bool wasActiveWhenHidden_ = false;
    // Last: destroyed first, while the control peers still exist.
    UniqueWindow window_;
};

}  // namespace vcl::win32
