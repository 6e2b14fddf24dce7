// Small icon and cursor files made in memory.
#pragma once

#include <cstdint>
#include <string>

// A 16x16, 32-bit icon file (type 1) or the same bytes as a cursor (type 2).
inline std::string IconFileBytes(std::uint16_t type = 1) {
    std::string b;
    auto u8 = [&](int v) { b.push_back(static_cast<char>(v & 0xFF)); };
    auto u16 = [&](int v) { u8(v); u8(v >> 8); };
    auto u32 = [&](std::uint32_t v) { u16(static_cast<int>(v & 0xFFFF)); u16(static_cast<int>(v >> 16)); };
    const std::uint32_t imageSize = 40 + 16 * 16 * 4 + 16 * 4;
    u16(0); u16(type); u16(1);                      // header
    u8(16); u8(16); u8(0); u8(0); u16(1); u16(32);  // directory entry
    u32(imageSize); u32(6 + 16);
    u32(40); u32(16); u32(32); u16(1); u16(32);     // BITMAPINFOHEADER, height doubled
    u32(0); u32(16 * 16 * 4 + 16 * 4); u32(0); u32(0); u32(0); u32(0);
    for (int i = 0; i < 16 * 16; ++i) u32(0xFF2060C0);  // opaque colour pixels
    for (int i = 0; i < 16; ++i) u32(0);                 // AND mask
    return b;
}
