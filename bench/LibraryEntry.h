// SPSet as a host calls it, from Velmora.dll beside this program.
#pragma once

#include <windows.h>

#include "host/HostTypes.h"

namespace bench {

class LibraryEntry {
public:
    // Loads Velmora.dll from the folder of this program; throws
    // std::runtime_error when it or its export is missing.
    LibraryEntry();
    ~LibraryEntry();
    LibraryEntry(const LibraryEntry&) = delete;
    LibraryEntry& operator=(const LibraryEntry&) = delete;

    // One call; it returns once the dialog has been closed. Throws when
    // SPSet returned anything but true.
    void Call(HWND hostWindow, HostContext& context);

private:
    typedef unsigned char(__cdecl* SPSetEntry)(void* hostWindow, HostContext* context);
    HMODULE library_ = nullptr;
    SPSetEntry spset_ = nullptr;
};

}  // namespace bench
