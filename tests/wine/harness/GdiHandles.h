#pragma once
// The library's owners for device contexts, GDI objects and windows
// (base/win32/Win32Handles.h), under the names the harness uses.
#include "base/win32/Win32Handles.h"

namespace wineharness {

using vcl::win32::WindowDc;
using MemoryDc = vcl::win32::UniqueMemoryDc;
using Bitmap = vcl::win32::UniqueBitmap;
using Brush = vcl::win32::UniqueBrush;
using UniqueWindow = vcl::win32::UniqueWindow;
using SelectionGuard = vcl::win32::SelectedObject;

}  // namespace wineharness
