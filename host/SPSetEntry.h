// The library's one export, as a host declares and calls it.
#pragma once

#include "HostTypes.h"
#include "PluginEntries.h"

extern "C" {
// Returns a one-byte true; only that byte is defined.
typedef unsigned char(VELMORA_CDECL* SPSetFunction)(void* hostWindow, HostContext* context);
}
