#pragma once
// Reading and answering message boxes (and other "#32770" dialogs) that
// some other thread of the process is showing.
#include <windows.h>

#include <string>
#include <vector>

namespace wineharness {

struct DialogButton {
    int id = 0;
    std::string text;
    HWND window = nullptr;
};

struct MessageBoxContent {
    HWND window = nullptr;
    std::string caption;               // title bar, ANSI bytes
    std::string text;                  // the message (static control 0xFFFF)
    std::vector<DialogButton> buttons; // visible buttons, left to right
    bool hasIcon = false;              // a visible SS_ICON static with an icon
    HWND owner = nullptr;

    std::vector<std::string> ButtonTexts() const;
};

// Class name of dialog boxes, message boxes included.
extern const char* const kDialogClass;

// Waits until a visible "#32770" top-level window exists; processOrThreadId
// and caption narrow it down as in WaitForWindow (0 / empty = any).
HWND WaitForMessageBox(DWORD processOrThreadId, int timeoutMs, const std::string& captionBytes = {});

MessageBoxContent ReadMessageBox(HWND dialog);

// Presses one of the box's buttons by posting its command, as a click
// would. Returns false when the dialog has no such button.
bool DismissMessageBox(HWND dialog, int buttonId = IDOK);

}  // namespace wineharness
