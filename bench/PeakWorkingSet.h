// The peak working set of a host process that shows the dialog once at a
// large size, SPSet against the floor, each in a process of its own: the
// bench starts itself again with --peak-child and reads one line back.
#pragma once

#include <string>

namespace bench {

// In the started process: one run of `mode` ("library" or "floor") on the
// table at `driverPath`, then the working set before it, the peak before it
// and the peak after it on one line of stdout.
// Returns the exit status.
int RunPeakChild(const std::string& mode, const std::string& driverPath, int rows);

// Starts both processes in turn and prints the figures.
void RunPeakWorkingSet(const std::string& driverPath, int rows);

}  // namespace bench
