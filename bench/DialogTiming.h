// SPSet as a host calls it, timed from the call to the moment the dialog is
// seen on screen; the watcher then closes it.
#pragma once

#include <windows.h>

#include "bench/Clock.h"
#include "bench/VisibleWindowWatcher.h"
#include "host/HostTypes.h"

namespace bench {

class DialogTiming {
public:
    // Loads Velmora.dll from the folder of this program; throws
    // std::runtime_error when it or its export is missing.
    DialogTiming();
    ~DialogTiming();
    DialogTiming(const DialogTiming&) = delete;
    DialogTiming& operator=(const DialogTiming&) = delete;

    // Ticks from the call to the dialog being visible. Throws when the call
    // showed a message box instead or returned false.
    Ticks CallToVisible(HWND hostWindow, HostContext& context, VisibleWindowWatcher& watcher);

private:
    typedef unsigned char(__cdecl* SPSetEntry)(void* hostWindow, HostContext* context);
    HMODULE library_ = nullptr;
    SPSetEntry spset_ = nullptr;
};

}  // namespace bench
