// A push button drawn by the window system itself, in the built-in look or in
// the colours of the look the button gives, through an off-screen buffer.
#pragma once

#include "vcl/win32/Win32Api.h"

#include "vcl/Button.h"
#include "vcl/Platform.h"
#include "vcl/win32/Win32Window.h"

namespace vcl::win32 {

class Win32ButtonPeer final : public ControlPeer, public Win32Window {
public:
    static constexpr const char* kClassName = "TSeSkinButton";
    // Registers the window class once per module.
    static void RegisterWindowClass(HINSTANCE module);

    // Creates the child window; throws vcl::Exception when it cannot.
    Win32ButtonPeer(TButtonControl& button, HWND parent, int id, HINSTANCE module, HFONT font);
    ~Win32ButtonPeer();

    TButtonControl& Control() const noexcept { return button_; }
    void Attach() noexcept { button_.AttachPeer(this); }
    void Detach() noexcept { button_.AttachPeer(nullptr); }

    // Raises the button's click event; failures go to the failure display.
    void Click() noexcept;

    void Invalidate() override;

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint();
    void Draw(HDC dc, const RECT& area) const;
    void DrawBuiltIn(HDC dc, const RECT& area, bool pressed, bool focused, bool enabled) const;
    void DrawSkinned(HDC dc, const RECT& area, const TButtonLook& look, TButtonState state) const;
    void DrawCaption(HDC dc, RECT area, COLORREF color) const;
    bool Pressed() const noexcept { return (mouseDown_ && hot_) || spaceDown_; }
    bool Contains(LPARAM point) const noexcept;
    void SetHot(bool hot) noexcept;

    TButtonControl& button_;
    HFONT font_;
    bool mouseDown_ = false;  // left button went down on it and is still held
    bool spaceDown_ = false;  // Space went down while it had the focus
    bool hot_ = false;        // the mouse is over it
    bool tracking_ = false;   // asked to hear when the mouse leaves
};

}  // namespace vcl::win32
