// This process's working set, as the system counts it.
#pragma once

#include <windows.h>
#include <psapi.h>

namespace bench {

struct WorkingSet {
    double currentMb = 0, peakMb = 0;
};

inline WorkingSet ReadWorkingSet() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return {};
    constexpr double kMb = 1024.0 * 1024.0;
    return {static_cast<double>(counters.WorkingSetSize) / kMb, static_cast<double>(counters.PeakWorkingSetSize) / kMb};
}

}  // namespace bench
