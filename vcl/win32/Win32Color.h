// Colours of the form layer as the system draws them.
#pragma once

#include "vcl/win32/Win32Api.h"

#include <cstdint>

namespace vcl::win32 {

// The form layer's colours are 0x00BBGGRR, or a system colour index with the
// top bit set (clBtnFace = 0xFF00000F).
inline bool IsSystemColor(std::uint32_t color) noexcept { return (color & 0x80000000u) != 0; }

inline COLORREF ToColorRef(std::uint32_t color) noexcept {
    if (IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFFu));
    return static_cast<COLORREF>(color & 0x00FFFFFFu);
}

}  // namespace vcl::win32
