// A kernel handle the bench opened (a pipe end, a process), closed with it.
#pragma once

#include "base/win32/Win32Handles.h"

namespace bench {

using OwnedHandle = vcl::win32::UniqueHandle<HANDLE, vcl::win32::CloseKernelHandle>;

}  // namespace bench
