/*
 * Times one SPSet call through a function pointer taken from Velmora.dll, which stays loaded for
 * the object's lifetime.
 */
#include "bench/DialogTiming.h"

#include <stdexcept>
#include <string>

namespace bench {

DialogTiming::DialogTiming() {
    library_ = LoadLibraryW(L"Velmora.dll");
    if (!library_) throw std::runtime_error("Velmora.dll did not load, error " + std::to_string(GetLastError()));
    spset_ = reinterpret_cast<SPSetEntry>(reinterpret_cast<void*>(GetProcAddress(library_, "SPSet")));
    if (!spset_) throw std::runtime_error("Velmora.dll exports no SPSet");
}

DialogTiming::~DialogTiming() {
    if (library_) FreeLibrary(library_);
}

Ticks DialogTiming::CallToVisible(HWND hostWindow, HostContext& context, VisibleWindowWatcher& watcher) {
    // Armed before the clock starts, so that the watcher is ready when the dialog appears and its
    // setup is not counted.
    watcher.Arm("TFrmSPSet");
    const Ticks start = Now();
    const unsigned char result = spset_(hostWindow, &context);
    const VisibleWindowWatcher::Sighting seen = watcher.Wait();
    // Tested before the return value, so the watcher's own explanation wins when both report
    // trouble.
    if (!seen.visibleAt) throw std::runtime_error(seen.failure);
    if (result != 1) throw std::runtime_error("SPSet returned " + std::to_string(result));
    return *seen.visibleAt - start;
}

}  // namespace bench
