/*
 * Keeps Velmora.dll loaded while the object lives and forwards calls to its SPSet export, turning
 * a bad result into an exception.
 */
#include "bench/LibraryEntry.h"

#include <stdexcept>
#include <string>

namespace bench {

LibraryEntry::LibraryEntry() {
    library_ = LoadLibraryW(L"Velmora.dll");
    if (!library_) throw std::runtime_error("Velmora.dll did not load, error " + std::to_string(GetLastError()));
    spset_ = reinterpret_cast<SPSetEntry>(reinterpret_cast<void*>(GetProcAddress(library_, "SPSet")));
    if (!spset_) throw std::runtime_error("Velmora.dll exports no SPSet");
}

LibraryEntry::~LibraryEntry() {
    if (library_) FreeLibrary(library_);
}

void LibraryEntry::Call(HWND hostWindow, HostContext& context) {
    const unsigned char result = spset_(hostWindow, &context);
    // The result is a plain byte, and 1 is the sole value taken as success; 0 and 2 both throw.
    if (result != 1) throw std::runtime_error("SPSet returned " + std::to_string(result));
}

}  // namespace bench
