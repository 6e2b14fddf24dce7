// Sees, on the calling thread and without polling, when a top-level window
// of one class is made and shown: a thread-local WH_CBT hook notes each window
// as it is created and subclasses the one of interest, which then reports the
// start of its showing (WM_SHOWWINDOW, shown) and its end (WM_WINDOWPOSCHANGED
// with SWP_SHOWWINDOW). At the end the window is asked to close (WM_CLOSE), so
// that a modal dialog returns; the rows of its list box are counted then. A
// message box that comes up meanwhile is read,
// answered and reported, so that a failing run never hangs.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "base/win32/Win32Handles.h"
#include "bench/Clock.h"

namespace bench {

class ShowWatch {
public:
    // Installs the hook on the calling thread; every call below comes from it.
    ShowWatch();
    ~ShowWatch();
    ShowWatch(const ShowWatch&) = delete;
    ShowWatch& operator=(const ShowWatch&) = delete;

    struct Sighting {
        std::optional<Ticks> made;        // HCBT_CREATEWND
        std::optional<Ticks> showStarts;  // WM_SHOWWINDOW with wParam TRUE
        std::optional<Ticks> shown;       // WM_WINDOWPOSCHANGED with SWP_SHOWWINDOW
        int listRows = -1;                // rows of its list box when shown (-1: none)
        bool messageBox = false;          // a message box came up (and was answered)
        std::string failure;              // the first box's text
        bool timedOut = false;            // closed by the watchdog before it was shown
    };

    // How long the watched window may wait in its message loop unshown
    // before the watch closes it.
    static constexpr unsigned kGiveUpMs = 60000;

    // Watches for the next top-level window of `className` made on this thread.
    void Arm(const std::string& className);
    // Ends the watch and returns what it saw.
    Sighting Disarm();

private:
    enum class Role { Watched, MessageBox };
    struct Subclassed {
        HWND window;
        WNDPROC previous;
        bool unicode;
        Role role;
    };

    static LRESULT CALLBACK CbtProcedure(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD);

    void Created(HWND window, LONG style, Ticks at);
    void Unsubclass(HWND window);
    const Subclassed* Find(HWND window) const;

    vcl::win32::UniqueHook hook_;
    UINT_PTR watchdog_ = 0;
    bool armed_ = false;
    std::string className_;
    HWND watched_ = nullptr;
    Sighting sighting_;
    std::vector<Subclassed> subclassed_;
};

}  // namespace bench
