// A push button: a caption, a click event, and the look it is drawn with.
#pragma once

#include <string>

#include "vcl/ButtonLook.h"
#include "vcl/Control.h"

namespace vcl {

class TButtonControl : public TControl {
public:
    TButtonControl() { TabStop = true; }

    std::u16string Caption;  // 16-bit text
    TNotifyEvent OnClick;

    // Raised by the window system when the button is clicked.
    void Click() {
        if (OnClick) OnClick(this);
    }

    // The colours to draw with, or null for the built-in look.
    virtual const TButtonLook* Look() const { return nullptr; }

    void SetEvent(const std::string& event, TNotifyEvent handler) override {
        if (event == "OnClick") OnClick = std::move(handler);
        else TControl::SetEvent(event, std::move(handler));
    }
};

}  // namespace vcl
