// Many SPSet calls in one process, each beside a floor run: whether a call
// gets slower, or the process bigger, the more calls came before it.
#pragma once

#include "bench/BenchSession.h"
#include "bench/ChannelTable.h"

namespace bench {

// Prints the figures.
void RunDrift(BenchSession& session, ChannelTable& table, int calls);

}  // namespace bench
