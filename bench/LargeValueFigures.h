// SPSet on the small table with one more row that holds a large value,
// against the same table without that row.
#pragma once

#include "bench/BenchSession.h"
#include "bench/ChannelTable.h"

namespace bench {

// `plain` is the table without the large row; prints the figures.
void RunLargeValues(BenchSession& session, ChannelTable& plain, ChannelTable& unusedColumn,
                    ChannelTable& displayName, int runs);

}  // namespace bench
