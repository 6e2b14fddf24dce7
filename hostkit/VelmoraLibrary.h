// Velmora.dll as a host loads it, and its one export SPSet as a host
// declares and calls it.
#pragma once

#include <windows.h>

#include <string>

#include "base/win32/Win32Handles.h"
#include "host/HostTypes.h"

namespace hostkit {

// cdecl, two 32-bit arguments; returns a one-byte true, and only that byte
// is defined.
typedef unsigned char(__cdecl* SPSetFunction)(void* hostWindow, HostContext* context);

// Loads Velmora.dll by name, as a host does (so the one in the program's
// folder comes first), finds SPSet, and frees the library when destroyed.
// A failed load throws nothing: SPSet() is null then, and Error() says why.
class VelmoraLibrary {
public:
    VelmoraLibrary();
    VelmoraLibrary(const VelmoraLibrary&) = delete;
    VelmoraLibrary& operator=(const VelmoraLibrary&) = delete;

    bool Loaded() const { return spset_ != nullptr; }
    HMODULE Module() const { return module_.get(); }
    // Null when the library did not load or exports no SPSet.
    SPSetFunction SPSet() const { return spset_; }
    // Why the load failed, with the system's error number; empty if loaded.
    const std::string& Error() const { return error_; }

private:
    vcl::win32::UniqueModule module_;
    SPSetFunction spset_ = nullptr;
    std::string error_;
};

}  // namespace hostkit
