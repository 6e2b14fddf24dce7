// What every figure is measured in: a host window of this thread, the
// library, the floor and the watch that times both, and a host context whose
// connection is the table of the run.
#pragma once

#include <windows.h>

#include <string>

#include "base/win32/Win32Handles.h"
#include "bench/ChannelTable.h"
#include "bench/DialogFloor.h"
#include "bench/ShowWatch.h"
#include "host/HostTypes.h"
#include "hostkit/VelmoraLibrary.h"

namespace bench {

// Milliseconds from the start of a run to the moments the watch saw.
struct ShowTimes {
    double made = 0;        // the top-level window created
    double showStarts = 0;  // WM_SHOWWINDOW
    double shown = 0;       // WM_WINDOWPOSCHANGED with SWP_SHOWWINDOW
};

class BenchSession {
public:
    BenchSession();

    // SPSet on the table, from the call to the dialog shown; the dialog is
    // closed right after and SPSet returns. Both calls throw when a message
    // box came up or the list did not show every row of the table.
    ShowTimes Library(ChannelTable& table);
    // The floor on the table's connection, from its start to its window shown.
    ShowTimes Floor(ChannelTable& table);

    // Lets the host repaint where a window was, outside the timed spans.
    static void Settle();

private:
    template <class Run>
    ShowTimes Measure(const std::string& className, int rows, Run run);

    vcl::win32::UniqueWindow host_;
    hostkit::VelmoraLibrary library_;
    ShowWatch watch_;
    DialogFloor floor_;
    TDMMail dataModule_{};
    HostContext context_{};
};

std::string WineVersion();

}  // namespace bench
