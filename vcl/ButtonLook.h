// The colours a push button is drawn with, one of each kind per state. The
// form layer's own type: whoever supplies a look (the skinned button) fills
// it from its own records.
#pragma once

#include <cstdint>

namespace vcl {

// The states a button is drawn in; they index a look's colours.
enum TButtonState : int {
    kButtonNormal = 0,
    kButtonHot = 1,
    kButtonPressed = 2,
    kButtonFocused = 3,
    kButtonDisabled = 4,
    kButtonStateCount = 5,
};

struct TButtonLook {
    std::uint32_t Face[kButtonStateCount];    // 0x00BBGGRR
    std::uint32_t Border[kButtonStateCount];
    std::uint32_t Text[kButtonStateCount];
};

}  // namespace vcl
