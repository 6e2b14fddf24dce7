#include "vcl/Control.h"

#include "vcl/MulDiv.h"

namespace vcl {

void TControl::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "Left") Left = value.AsInt32(property);
    else if (property == "Top") Top = value.AsInt32(property);
    else if (property == "Width") Width = value.AsInt32(property);
    else if (property == "Height") Height = value.AsInt32(property);
    else if (property == "TabOrder") TabOrder = value.AsInt32(property);
    else if (property == "TabStop") TabStop = value.AsBoolean(property);
    else if (property == "Anchors") {
        // The client area never changes size once built, so anchors change nothing.
    } else TComponent::SetProperty(property, value);
}

// Edges are scaled, not sizes, so that controls that meet at design time
// still meet, and rounding does not add up along a row.
void TControl::ScaleBy(int numerator, int denominator) {
    int right = MulDiv(Left + Width, numerator, denominator);
    int bottom = MulDiv(Top + Height, numerator, denominator);
    Left = MulDiv(Left, numerator, denominator);
    Top = MulDiv(Top, numerator, denominator);
    Width = right - Left;
    Height = bottom - Top;
}

}  // namespace vcl
