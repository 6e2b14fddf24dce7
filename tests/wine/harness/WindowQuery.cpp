/*
 * Searches for windows, waits for them to appear or vanish, and reads their text, state and
 * geometry. A search enumerates the top-level windows and keeps those that pass a filter; the
 * waits repeat such a check from PumpUntil, so the caller's own windows stay responsive meanwhile.
 * Nothing is cached, so each call reflects the moment it runs and a returned handle can become
 * stale at any time. Failed queries mostly show up as null, zero or empty results.
 */
#include "tests/wine/harness/WindowQuery.h"

#include "tests/wine/harness/MessagePump.h"

namespace wineharness {

namespace {

struct Search {
    const WindowFilter* filter;
    std::vector<HWND> found;
};

// All set conditions must hold together. Class and title are compared byte by byte, so case
// matters here, unlike in ChildWindows.
bool Matches(HWND window, const WindowFilter& filter) {
    if (filter.visibleOnly && !IsWindowVisible(window)) return false;
    DWORD processId = 0;
    const DWORD threadId = GetWindowThreadProcessId(window, &processId);
    if (filter.processId != 0 && filter.processId != processId) return false;
    if (filter.threadId != 0 && filter.threadId != threadId) return false;
    if (filter.className && ClassNameA(window) != *filter.className) return false;
    if (filter.title && WindowTextA(window) != *filter.title) return false;
    return true;
}

BOOL CALLBACK CollectMatching(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    if (Matches(window, *search->filter)) search->found.push_back(window);
    // TRUE keeps the enumeration going, so every match is collected in z-order.
    return TRUE;
}

// GetGUIThreadInfo takes thread id 0 to mean the foreground thread.
GUITHREADINFO GuiInfo(DWORD threadId) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // After a failure the struct is zeroed again, so callers see null handles.
    if (!GetGUIThreadInfo(threadId, &info)) info = GUITHREADINFO{};
    return info;
}

}  // namespace

std::vector<HWND> FindTopLevelWindows(const WindowFilter& filter) {
    // Holds a pointer to the caller's filter and lives on the stack; EnumWindows makes all its
    // callbacks before it returns, so both outlive their use.
    Search search{&filter, {}};
    EnumWindows(CollectMatching, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForWindow(const WindowFilter& filter, int timeoutMs) {
    HWND found = nullptr;
    PumpUntil(
        [&] {
            const auto windows = FindTopLevelWindows(filter);
            // Reassigned on each poll, so after a timeout it is null and not a handle from an
            // earlier round.
            found = windows.empty() ? nullptr : windows.front();
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

HWND WaitForWindow(const char* classNameOrNull, const std::string& titleBytes,
                   DWORD processOrThreadId, int timeoutMs) {
    // Process and thread ids come from one pool on Windows and on Wine, so a
    // single number names at most one of them.
    auto accept = [&](HWND window) {
        if (processOrThreadId == 0) return true;
        DWORD processId = 0;
        const DWORD threadId = GetWindowThreadProcessId(window, &processId);
        return processId == processOrThreadId || threadId == processOrThreadId;
    };
    WindowFilter filter;
    if (classNameOrNull) filter.className = classNameOrNull;
    if (!titleBytes.empty()) filter.title = titleBytes;
    HWND found = nullptr;
    PumpUntil(
        [&] {
            // Looks past matches that belong to other processes or threads: one of those on top
            // must not hide the wanted window behind it.
            for (HWND window : FindTopLevelWindows(filter)) {
                if (accept(window)) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

bool WaitForWindowGone(HWND window, int timeoutMs) {
    // A hidden window counts as gone although its handle is still valid. Testing only IsWindow
    // would time out for windows that are hidden and kept.
    return PumpUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, timeoutMs);
}

std::string WindowTextA(HWND window) {
    // WM_GETTEXTLENGTH may overestimate for multi-byte text; never underestimates.
    const int length = GetWindowTextLengthA(window);
    if (length <= 0) return {};
    // One extra byte for the terminator that GetWindowTextA writes; the resize below removes it
    // again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(window, &text[0], length + 1);
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

std::string ClassNameA(HWND window) {
    char name[256] = {};
    const int length = GetClassNameA(window, name, sizeof name);
    return std::string(name, length > 0 ? static_cast<size_t>(length) : 0);
}

HWND Owner(HWND window) { return GetWindow(window, GW_OWNER); }

bool IsEnabled(HWND window) { return IsWindowEnabled(window) != FALSE; }

bool IsVisible(HWND window) { return IsWindowVisible(window) != FALSE; }

DWORD WindowThreadId(HWND window) { return GetWindowThreadProcessId(window, nullptr); }

DWORD WindowProcessId(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId;
}

HWND FocusOfThread(DWORD threadId) { return GuiInfo(threadId).hwndFocus; }

HWND ActiveWindowOfThread(DWORD threadId) { return GuiInfo(threadId).hwndActive; }

HWND FocusOfWindowThread(HWND window) { return FocusOfThread(WindowThreadId(window)); }

RECT WindowRectOnScreen(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT ClientRectOnScreen(HWND window) {
    // Stays all zero if the call fails.
    RECT rect{};
    GetClientRect(window, &rect);
    // Two corners through ClientToScreen rather than MapWindowPoints, whose
    // rectangle form swaps left and right for mirrored windows.
    POINT topLeft{rect.left, rect.top};
    POINT bottomRight{rect.right, rect.bottom};
    ClientToScreen(window, &topLeft);
    ClientToScreen(window, &bottomRight);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

POINT CentreOf(const RECT& rect) {
    // {10, 20, 30, 60} gives (20, 40). Odd sums lose their half: 1 and 4 give 2.
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::vector<HWND> ChildWindows(HWND parent, const char* classNameOrNull) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // Window class names ignore case, so "button" finds "Button" children too.
        if (!classNameOrNull || lstrcmpiA(ClassNameA(child).c_str(), classNameOrNull) == 0)
            children.push_back(child);
    }
    return children;
}

}  // namespace wineharness
