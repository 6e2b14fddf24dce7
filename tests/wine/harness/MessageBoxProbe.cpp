/*
 * Finds a dialog box, takes a snapshot of its texts, buttons, icon and owner, and answers it. A
 * test normally waits for the dialog, reads it, then dismisses it by a button id from the
 * snapshot. The snapshot does not follow later changes of the dialog.
 */
#include "tests/wine/harness/MessageBoxProbe.h"

#include <algorithm>

#include "tests/wine/harness/WindowQuery.h"

namespace wineharness {

const char* const kDialogClass = "#32770";

namespace {
// The message of a message box is the static control with this id.
constexpr int kMessageTextId = 0xFFFF;

// Check boxes, radio buttons and group boxes share the "Button" class; only the type bits of the
// style tell them from push buttons.
bool IsButtonStyle(HWND child) {
    const LONG_PTR type = GetWindowLongPtrA(child, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

bool ShowsIcon(HWND child) {
    const LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
    if ((style & SS_TYPEMASK) != SS_ICON || !IsWindowVisible(child)) return false;
    // STM_GETICON returns 0 for an icon control that has no icon set.
    return SendMessageA(child, STM_GETICON, 0, 0) != 0;
}
}  // namespace

std::vector<std::string> MessageBoxContent::ButtonTexts() const {
    std::vector<std::string> texts;
    for (const auto& button : buttons) texts.push_back(button.text);
    return texts;
}

HWND WaitForMessageBox(DWORD processOrThreadId, int timeoutMs, const std::string& captionBytes) {
    return WaitForWindow(kDialogClass, captionBytes, processOrThreadId, timeoutMs);
}

MessageBoxContent ReadMessageBox(HWND dialog) {
    MessageBoxContent content;
    content.window = dialog;
    content.caption = WindowTextA(dialog);
    content.owner = Owner(dialog);
    if (HWND message = GetDlgItem(dialog, kMessageTextId)) content.text = WindowTextA(message);

    for (HWND child : ChildWindows(dialog, "Button")) {
        if (!IsWindowVisible(child) || !IsButtonStyle(child)) continue;
        content.buttons.push_back(DialogButton{GetDlgCtrlID(child), WindowTextA(child), child});
    }
    // Child order need not match the layout, so the left edges decide.
    std::sort(content.buttons.begin(), content.buttons.end(), [](const DialogButton& a, const DialogButton& b) {
        return WindowRectOnScreen(a.window).left < WindowRectOnScreen(b.window).left;
    });
    for (HWND child : ChildWindows(dialog, "Static")) {
        if (ShowsIcon(child)) content.hasIcon = true;
    }
    return content;
}

bool DismissMessageBox(HWND dialog, int buttonId) {
    HWND button = GetDlgItem(dialog, buttonId);
    if (!button || !IsWindowVisible(button)) return false;
    // Posted, not sent, so the caller does not wait for the dialog to handle it. True means only
    // that the message was queued.
    return PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), reinterpret_cast<LPARAM>(button)) !=
           FALSE;
}

}  // namespace wineharness
