// Headless builds link the plug-in entries from C++ test fixtures, so a call
// is a plain call and C++ failures pass through as they are.
#include "plugins/guard/ForeignCall.h"

namespace velmora {

void CallForeignEntry(SPSettingsEntry entry, void* window, HostContext* context) { entry(window, context); }

}  // namespace velmora
