#include "hostkit/VelmoraLibrary.h"

namespace hostkit {

VelmoraLibrary::VelmoraLibrary() {
    module_ = LoadLibraryW(L"Velmora.dll");
    if (!module_) {
        error_ = "Velmora.dll did not load, error " + std::to_string(GetLastError());
        return;
    }
    spset_ = reinterpret_cast<SPSetFunction>(reinterpret_cast<void*>(GetProcAddress(module_, "SPSet")));
    if (!spset_) error_ = "Velmora.dll exports no SPSet, error " + std::to_string(GetLastError());
}

VelmoraLibrary::~VelmoraLibrary() {
    if (module_) FreeLibrary(module_);
}

}  // namespace hostkit
