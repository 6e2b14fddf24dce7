/*
 * Defines the six plug-in entries as recorders, so that a dispatch can be checked without a real
 * plug-in. Each entry passes its own kind number to Record; tests read calls and set behaviour and
 * failureMessage, shared variables that keep their values until Reset.
 */
#include "settings/tests/FakePlugins.h"

#include <stdexcept>

#include "base/Exception.h"
#include "host/PluginEntries.h"

namespace fakeplugins {

std::vector<Call> calls;
Behaviour behaviour = Behaviour::Return;
std::string failureMessage;

void Reset() {
    calls.clear();
    behaviour = Behaviour::Return;
    failureMessage.clear();
}

static void Record(int kind, void* window, HostContext* context) {
    // Recorded before any throw, so a failing entry counts as called too.
    calls.push_back(Call{kind, window, context});
    if (behaviour == Behaviour::ThrowFailure) throw vcl::Exception(failureMessage);
    if (behaviour == Behaviour::ThrowOther) throw std::runtime_error(failureMessage);
}

}  // namespace fakeplugins

extern "C" {
void SPNormal(void* w, HostContext* c) { fakeplugins::Record(1, w, c); }
void SPIronport(void* w, HostContext* c) { fakeplugins::Record(2, w, c); }
void SPZQ(void* w, HostContext* c) { fakeplugins::Record(3, w, c); }
void SPCellopoint(void* w, HostContext* c) { fakeplugins::Record(4, w, c); }
void SPKarvWS(void* w, HostContext* c) { fakeplugins::Record(5, w, c); }
void SPFocusSendWS(void* w, HostContext* c) { fakeplugins::Record(6, w, c); }
}
