// A visible control placed on a form's client area.
#pragma once

#include "vcl/Component.h"
#include "vcl/Platform.h"

namespace vcl {

class TControl : public TComponent {
public:
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int TabOrder = -1;
    bool TabStop = false;

    void SetProperty(const std::string& property, const LayoutValue& value) override;
    // Scales position and size from one screen density to another.
    virtual void ScaleBy(int numerator, int denominator);

    // Set by the window system while the native control exists.
    void AttachPeer(ControlPeer* peer) { peer_ = peer; }
    ControlPeer* Peer() const { return peer_; }
    void Invalidate() {
        if (peer_) peer_->Invalidate();
    }

private:
    ControlPeer* peer_ = nullptr;
};

}  // namespace vcl
