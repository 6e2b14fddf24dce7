#pragma once
// Everything a GUI test under Wine + Xvfb needs, in one include.
#include "tests/wine/harness/Artefacts.h"
#include "tests/wine/harness/ForegroundWindow.h"
#include "tests/wine/harness/GdiHandles.h"
#include "tests/wine/harness/ListBoxRows.h"
#include "tests/wine/harness/MessageBoxProbe.h"
#include "tests/wine/harness/MessagePump.h"
#include "tests/wine/harness/Screenshot.h"
#include "tests/wine/harness/WindowQuery.h"
#include "tests/wine/harness/XdoTool.h"
