// What a process holds, read the same way at two moments of a long run:
// its USER and GDI objects and its private (committed, unshared) bytes.
//
// Wine 8 leaves GetGuiResources as a stub (0, ERROR_CALL_NOT_IMPLEMENTED)
// and PROCESS_MEMORY_COUNTERS_EX.PrivateUsage as 0. Where that is so, the
// counts come from elsewhere:
//   USER objects  the windows of this process: top-level, message-only and
//                 all their descendants (icons are USER objects too; each
//                 holds GDI bitmaps, which the GDI count sees);
//   GDI objects   the live, non-stock entries of the process's GDI handle
//                 table, which Wine maps into the process and names in the
//                 PEB (GdiSharedHandleTable, 24-byte entries whose first
//                 eight bytes point at the object while it lives);
//   private bytes PagefileUsage, which Wine fills with the private bytes
//                 committed (on Windows both are the commit charge).
// SelfCheck() proves the counts move when an object comes and goes, so a
// source that counts nothing is never trusted.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace soak {

struct GuiObjects {
    long user = 0;
    long gdi = 0;
};

class ProcessResources {
public:
    ProcessResources();

    GuiObjects Count() const;
    std::uint64_t PrivateBytes() const;

    // Creates and frees a window and a brush and checks that the counts
    // follow; returns what did not, empty when both did.
    std::string SelfCheck() const;

    // How the figures are read, for the test's report.
    std::string Sources() const;

private:
    bool systemGuiCounts_ = false;     // GetGuiResources answers
    bool systemPrivateUsage_ = false;  // PrivateUsage is filled in
};

}  // namespace soak
