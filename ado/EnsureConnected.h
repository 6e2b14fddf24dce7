// Opening the host's connection on first use (TADOQuery::Open does).
#pragma once

#include "host/HostTypes.h"

namespace ado {

// Opens the host's connection if it is not open yet; the handles stay in the
// host's record. Throws vcl::EDatabaseError with the driver's message (any
// password masked) when it cannot.
void EnsureConnected(TADOConnection& connection);

}  // namespace ado
