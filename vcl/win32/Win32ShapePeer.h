// A shape: no window of its own, drawn on its form's surface.
#pragma once

#include "vcl/win32/Win32Api.h"

#include "vcl/Platform.h"
#include "vcl/Shape.h"

namespace vcl::win32 {

class Win32ShapePeer final : public ControlPeer {
public:
    Win32ShapePeer(TShape& shape, HWND form) noexcept : shape_(shape), form_(form) {}

    void Attach() noexcept { shape_.AttachPeer(this); }
    void Detach() noexcept { shape_.AttachPeer(nullptr); }

    // Draws the rectangle: a one-pixel pen line inside the bounds, the rest
    // filled with the brush.
    void Paint(HDC dc) const noexcept;
    void Invalidate() override;

private:
    RECT Bounds() const noexcept;

    TShape& shape_;
    HWND form_;
};

}  // namespace vcl::win32
