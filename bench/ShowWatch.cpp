#include "bench/ShowWatch.h"

#include <stdexcept>

#include "tests/wine/harness/MessageBoxProbe.h"

namespace bench {
namespace {

// The watch of this thread; hooks and window procedures find it here.
thread_local ShowWatch* current = nullptr;

std::string ClassOf(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

bool ShowsTheWindow(LPARAM lParam) {
    return (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) != 0;
}

}  // namespace

ShowWatch::ShowWatch() {
    if (current) throw std::logic_error("one ShowWatch per thread");
    subclassed_.reserve(8);
    hook_.reset(SetWindowsHookExW(WH_CBT, &CbtProcedure, nullptr, GetCurrentThreadId()));
    if (!hook_) throw std::runtime_error("cannot install the CBT hook, error " + std::to_string(GetLastError()));
    current = this;
}

ShowWatch::~ShowWatch() {
    hook_.reset();
    if (watchdog_) KillTimer(nullptr, watchdog_);
    while (!subclassed_.empty()) Unsubclass(subclassed_.back().window);
    current = nullptr;
}

void ShowWatch::Arm(const std::string& className) {
    className_ = className;
    watched_ = nullptr;
    sighting_ = Sighting{};
    // Only a safety net: it can fire only while the watched window runs its
    // message loop without having been shown.
    watchdog_ = SetTimer(nullptr, 0, kGiveUpMs, &Watchdog);
    armed_ = true;
}

ShowWatch::Sighting ShowWatch::Disarm() {
    armed_ = false;
    if (watchdog_) KillTimer(nullptr, watchdog_);
    watchdog_ = 0;
    // A window that outlives the watch stays subclassed until it goes; its
    // messages only pass through.
    watched_ = nullptr;
    return sighting_;
}

LRESULT CALLBACK ShowWatch::CbtProcedure(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && current && current->armed_) {
        const Ticks at = Now();
        try {
            current->Created(reinterpret_cast<HWND>(wParam), reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->style,
                             at);
        } catch (...) {
            // Out of memory: the window goes unwatched, and the run reports it.
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void ShowWatch::Created(HWND window, LONG style, Ticks at) {
    if (style & WS_CHILD) return;
    Role role;
    const std::string className = ClassOf(window);
    if (!watched_ && className == className_) {
        role = Role::Watched;
        watched_ = window;
        sighting_.made = at;
    } else if (className == wineharness::kDialogClass) {
        role = Role::MessageBox;
    } else {
        return;
    }
    // The window keeps its character set: an ANSI window subclassed with
    // the W call would get its text converted from then on.
    const bool unicode = IsWindowUnicode(window) != FALSE;
    // The entry first: once subclassed, the window's messages need it.
    subclassed_.push_back({window, nullptr, unicode, role});
    const LONG_PTR procedure = reinterpret_cast<LONG_PTR>(&WindowProcedure);
    const LONG_PTR previous = unicode ? SetWindowLongPtrW(window, GWLP_WNDPROC, procedure)
                                      : SetWindowLongPtrA(window, GWLP_WNDPROC, procedure);
    subclassed_.back().previous = reinterpret_cast<WNDPROC>(previous);
}

const ShowWatch::Subclassed* ShowWatch::Find(HWND window) const {
    for (const Subclassed& entry : subclassed_)
        if (entry.window == window) return &entry;
    return nullptr;
}

void ShowWatch::Unsubclass(HWND window) {
    for (auto entry = subclassed_.begin(); entry != subclassed_.end(); ++entry) {
        if (entry->window != window) continue;
        if (IsWindow(window)) {
            if (entry->unicode) SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry->previous));
            else SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry->previous));
        }
        subclassed_.erase(entry);
        return;
    }
}

LRESULT CALLBACK ShowWatch::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const Ticks at = Now();
    ShowWatch* self = current;
    const Subclassed* found = self ? self->Find(window) : nullptr;
    if (!found) return DefWindowProcA(window, message, wParam, lParam);
    // A copy: what the window does next may subclass more windows.
    const Subclassed entry = *found;

    if (entry.role == Role::Watched && window == self->watched_) {
        Sighting& seen = self->sighting_;
        if (message == WM_SHOWWINDOW && wParam && !seen.showStarts) {
            seen.showStarts = at;
        } else if (message == WM_WINDOWPOSCHANGED && ShowsTheWindow(lParam) && !seen.shown) {
            seen.shown = at;
            if (HWND list = FindWindowExA(window, nullptr, "ListBox", nullptr))
                seen.listRows = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
            PostMessageA(window, WM_CLOSE, 0, 0);
        }
    } else if (entry.role == Role::MessageBox && message == WM_WINDOWPOSCHANGED && ShowsTheWindow(lParam)) {
        // Its controls exist by now: it is shown after WM_INITDIALOG.
        if (self->armed_ && !self->sighting_.messageBox) {
            self->sighting_.messageBox = true;
            try {
                self->sighting_.failure = "a message box came up: " + wineharness::ReadMessageBox(window).text;
            } catch (...) {
                // Out of memory: the box is reported without its text.
            }
        }
        wineharness::DismissMessageBox(window);
    }

    const LRESULT result = entry.unicode ? CallWindowProcW(entry.previous, window, message, wParam, lParam)
                                         : CallWindowProcA(entry.previous, window, message, wParam, lParam);
    if (message == WM_NCDESTROY) self->Unsubclass(window);
    return result;
}

void CALLBACK ShowWatch::Watchdog(HWND, UINT, UINT_PTR, DWORD) {
    ShowWatch* self = current;
    if (!self || !self->armed_ || !self->watched_ || self->sighting_.shown) return;
    self->sighting_.timedOut = true;
    PostMessageA(self->watched_, WM_CLOSE, 0, 0);
}

}  // namespace bench
