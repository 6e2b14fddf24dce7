// A rectangle drawn on the form's surface: a one-pixel pen and a solid brush.
#pragma once

#include <cstdint>

#include "vcl/Control.h"

namespace vcl {

class TShape : public TControl {
public:
    std::uint32_t PenColor = 0x000000;      // 0x00BBGGRR
    std::uint32_t BrushColor = 0xFFFFFF;

    void SetProperty(const std::string& property, const LayoutValue& value) override {
        if (property == "Pen.Color") PenColor = static_cast<std::uint32_t>(value.AsInt32(property));
        else if (property == "Brush.Color") BrushColor = static_cast<std::uint32_t>(value.AsInt32(property));
        else TControl::SetProperty(property, value);
    }
};

}  // namespace vcl
