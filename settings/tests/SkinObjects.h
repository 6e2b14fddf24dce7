// Skin objects made in memory for the dialog's tests.
#pragma once

#include <cstdint>

#include "host/HostTypes.h"

// A skin object of one face colour in every state, black border, white text.
inline TSeSkinObject SolidSkinObject(const char* name, std::uint32_t face) {
    TSeSkinObject o{};
    o.Name = name;
    for (int s = 0; s < kSkinStateCount; ++s) {
        o.Face[s] = face;
        o.Border[s] = 0x000000;
        o.Text[s] = 0xFFFFFF;
    }
    return o;
}
