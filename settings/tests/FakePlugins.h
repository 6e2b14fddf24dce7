// Native stand-ins for the six channel plug-ins: each records its calls and
// does what the test asks of it.
#pragma once

#include <string>
#include <vector>

#include "host/HostTypes.h"

namespace fakeplugins {

struct Call {
    int kind;  // 1..6, the entry that was called
    void* window;
    HostContext* context;
};

enum class Behaviour { Return, ThrowFailure, ThrowOther };

extern std::vector<Call> calls;
extern Behaviour behaviour;
extern std::string failureMessage;

void Reset();

}  // namespace fakeplugins
