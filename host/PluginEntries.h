// The settings entries of the six channel plug-ins. Each plug-in library
// exports its entry by its plain name, in the C calling convention: the
// application window's handle first, the host's context pointer second.
// The result is not read.
#pragma once

#include "HostTypes.h"

#if defined(_WIN32)
#define VELMORA_CDECL __cdecl
#else
#define VELMORA_CDECL
#endif

extern "C" {
typedef void(VELMORA_CDECL* SPSettingsEntry)(void* appWindow, HostContext* context);

void VELMORA_CDECL SPNormal(void* appWindow, HostContext* context);
void VELMORA_CDECL SPIronport(void* appWindow, HostContext* context);
void VELMORA_CDECL SPZQ(void* appWindow, HostContext* context);
void VELMORA_CDECL SPCellopoint(void* appWindow, HostContext* context);
void VELMORA_CDECL SPKarvWS(void* appWindow, HostContext* context);
void VELMORA_CDECL SPFocusSendWS(void* appWindow, HostContext* context);
}
