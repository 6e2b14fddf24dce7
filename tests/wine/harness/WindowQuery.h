#pragma once
// Finding and reading windows the way a user would see them: top-level
// windows by class and title, texts as the 8-bit bytes of the ANSI code
// page (GBK under the test prefix), positions in screen coordinates.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace wineharness {

// Which top-level windows to accept. Unset fields match anything.
struct WindowFilter {
    std::optional<std::string> className;  // exact, e.g. "#32770"
    std::optional<std::string> title;      // exact bytes of GetWindowTextA
    DWORD processId = 0;
    DWORD threadId = 0;
    bool visibleOnly = true;
};

// Top-level windows matching the filter, in z-order (topmost first).
std::vector<HWND> FindTopLevelWindows(const WindowFilter& filter);

// Waits (pumping the caller's messages) until a matching top-level window
// exists; the first in z-order, or nullptr on timeout.
HWND WaitForWindow(const WindowFilter& filter, int timeoutMs);

// Short form: className may be null; an empty title matches any title;
// processOrThreadId is a process id or a thread id (0 = any).
HWND WaitForWindow(const char* classNameOrNull, const std::string& titleBytes,
                   DWORD processOrThreadId, int timeoutMs);

// Waits until the window is gone (destroyed or hidden).
bool WaitForWindowGone(HWND window, int timeoutMs);

std::string WindowTextA(HWND window);
std::string ClassNameA(HWND window);
HWND Owner(HWND window);
bool IsEnabled(HWND window);
bool IsVisible(HWND window);
DWORD WindowThreadId(HWND window);
DWORD WindowProcessId(HWND window);

// Keyboard focus and active window of a GUI thread, which may be another
// thread of this process (GetGUIThreadInfo); nullptr when it has none.
HWND FocusOfThread(DWORD threadId);
HWND ActiveWindowOfThread(DWORD threadId);
HWND FocusOfWindowThread(HWND window);

RECT WindowRectOnScreen(HWND window);
RECT ClientRectOnScreen(HWND window);
POINT CentreOf(const RECT& rect);

// The direct children of a window, optionally of one class, in the order
// GetWindow(GW_CHILD/GW_HWNDNEXT) gives them.
std::vector<HWND> ChildWindows(HWND parent, const char* classNameOrNull = nullptr);

}  // namespace wineharness
