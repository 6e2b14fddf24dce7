// SPSet against the floor at each table size, run by run in one process:
// the times to three moments, their ratios, and the cost per row between
// neighbouring sizes.
#pragma once

#include <vector>

#include "bench/BenchSession.h"
#include "bench/ChannelTable.h"

namespace bench {

// `tables` in ascending size. Prints the figures.
void RunScaling(BenchSession& session, std::vector<ChannelTable>& tables, int runs);

}  // namespace bench
