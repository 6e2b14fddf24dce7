// A form's list box as a system "LISTBOX" child window (8-bit rows).
#pragma once

#include "vcl/win32/Win32Api.h"

#include <string>

#include "vcl/ListBox.h"
#include "vcl/Platform.h"

namespace vcl::win32 {

class Win32ListBoxPeer final : public ListBoxPeer {
public:
    // Creates the child window; throws vcl::Exception when it cannot. The
    // window belongs to `parent` and goes when the parent goes.
    Win32ListBoxPeer(TListBox& list, HWND parent, int id, HINSTANCE module, HFONT font);

    HWND Window() const noexcept { return window_; }
    TListBox& Control() const noexcept { return list_; }

    // Hands the peer to the list, which adds all its rows at once.
    void Attach();
    void Detach() noexcept;
    // The list asked for a double-click (LBN_DBLCLK).
    void DoubleClicked() noexcept;

    void Invalidate() override;
    void AddRow(const std::string& text) override;
    int SelectedIndex() const override;
    void SetSelectedIndex(int index) override;

private:
    TListBox& list_;
    HWND window_ = nullptr;
};

}  // namespace vcl::win32
