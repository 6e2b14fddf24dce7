// Calls into code of another module (the channel plug-ins) behind a guard:
// a processor fault or another system exception raised there arrives as a
// vcl::EExternal carrying the system's description, and a failure that the
// other module reports through the documented failure exception arrives as a
// vcl::Exception with its own message. No C++ exception ever unwinds through
// the foreign frames. Headless builds, whose entries are C++ fixtures, call
// the entry plainly (ForeignCallHeadless.cpp).
#pragma once

#include "host/PluginEntries.h"

namespace velmora {

void CallForeignEntry(SPSettingsEntry entry, void* window, HostContext* context);

}  // namespace velmora
