#include "vcl/win32/Win32ListBoxPeer.h"

#include <algorithm>
#include <cstdint>

#include "base/Exception.h"
#include "vcl/Application.h"

namespace vcl::win32 {
namespace {

// Drawing off while many rows go in; on again (and one repaint) after.
class RedrawSuspended {
public:
    explicit RedrawSuspended(HWND window) noexcept : window_(window) { SendMessageA(window_, WM_SETREDRAW, FALSE, 0); }
    ~RedrawSuspended() {
        SendMessageA(window_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(window_, nullptr, TRUE);
    }
    RedrawSuspended(const RedrawSuspended&) = delete;
    RedrawSuspended& operator=(const RedrawSuspended&) = delete;

private:
    HWND window_;
};

}  // namespace

Win32ListBoxPeer::Win32ListBoxPeer(TListBox& list, HWND parent, int id, HINSTANCE module, HFONT font)
    : list_(list) {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    if (list.TabStop) style |= WS_TABSTOP;
    window_ = CreateWindowExA(0, "LISTBOX", "", style, list.Left, list.Top, list.Width, list.Height, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), module, nullptr);
    if (!window_) throw Exception("Error creating window");
    // The font first: setting it resets the item height.
    SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The list takes heights of 1 to 255 pixels.
    const int itemHeight = std::clamp(list.ItemHeight, 1, 255);
    SendMessageA(window_, LB_SETITEMHEIGHT, 0, MAKELPARAM(itemHeight, 0));
}

void Win32ListBoxPeer::Attach() {
    const int count = list_.Count();
    std::uint64_t bytes = 0;
    for (int i = 0; i < count; ++i) bytes += list_.Text(i).size() + 1;
    RedrawSuspended quiet(window_);
    if (count > 0 && bytes <= 0x7FFFFFFF)
        SendMessageA(window_, LB_INITSTORAGE, static_cast<WPARAM>(count), static_cast<LPARAM>(bytes));
    try {
        list_.AttachListPeer(this);
    } catch (...) {
        Detach();
        throw;
    }
}

void Win32ListBoxPeer::Detach() noexcept {
    // Without a peer the list only forgets it; nothing can fail.
    list_.AttachListPeer(nullptr);
}

void Win32ListBoxPeer::DoubleClicked() noexcept {
    RunHandler([this] { list_.DblClick(); });
}

void Win32ListBoxPeer::Invalidate() { InvalidateRect(window_, nullptr, TRUE); }

void Win32ListBoxPeer::AddRow(const std::string& text) {
    LRESULT result = SendMessageA(window_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (result == LB_ERR || result == LB_ERRSPACE) throw Exception("Unable to insert a line");
}

int Win32ListBoxPeer::SelectedIndex() const {
    LRESULT index = SendMessageA(window_, LB_GETCURSEL, 0, 0);
    return index == LB_ERR ? -1 : static_cast<int>(index);
}

void Win32ListBoxPeer::SetSelectedIndex(int index) {
    // -1 clears the selection (and is reported as LB_ERR, which is no failure).
    SendMessageA(window_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

}  // namespace vcl::win32
