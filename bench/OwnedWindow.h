// A window the bench made, destroyed with it unless it is gone already.
#pragma once

#include "base/win32/Win32Handles.h"

namespace bench {

using OwnedWindow = vcl::win32::UniqueWindow;

}  // namespace bench
