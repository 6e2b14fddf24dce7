// <windows.h> for the window system's own files. The system headers define
// MessageBox and FindResource as macros for their A/W variants, which would
// silently rename any member of ours so named in these files only; the
// system functions are always called by their A names here.
#pragma once

#include <windows.h>

#undef MessageBox
#undef FindResource
