/*
 * Loads the library and looks up its export once, at construction, and keeps the reason as text
 * when either step fails.
 */
#include "hostkit/VelmoraLibrary.h"

namespace hostkit {

VelmoraLibrary::VelmoraLibrary() {
    module_.reset(LoadLibraryW(L"Velmora.dll"));
    if (!module_) {
        error_ = "Velmora.dll did not load, error " + std::to_string(GetLastError());
        return;
    }
    spset_ = reinterpret_cast<SPSetFunction>(reinterpret_cast<void*>(GetProcAddress(module_.get(), "SPSet")));
    // The module stays loaded in this case; only the function pointer is null.
    if (!spset_) error_ = "Velmora.dll exports no SPSet, error " + std::to_string(GetLastError());
}

}  // namespace hostkit
