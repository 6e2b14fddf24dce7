/*
 * Paints a shape as a rectangle on its form's surface and asks the form to repaint it, reading
 * position, size and colours from the shape at each call.
 */
#include "vcl/win32/Win32ShapePeer.h"

#include "base/win32/Win32Handles.h"
#include "vcl/win32/Win32Color.h"

namespace vcl::win32 {

RECT Win32ShapePeer::Bounds() const noexcept {
    return RECT{shape_.Left, shape_.Top, shape_.Left + shape_.Width, shape_.Top + shape_.Height};
}

void Win32ShapePeer::Paint(HDC dc) const noexcept {
    UniquePen pen(CreatePen(PS_SOLID, 1, ToColorRef(shape_.PenColor)));
    UniqueBrush brush(CreateSolidBrush(ToColorRef(shape_.BrushColor)));
    if (!pen || !brush) return;
    // Locals are destroyed in reverse order, so both selections end before the pen and brush are
    // deleted.
    SelectedObject selectedPen(dc, pen.get());
    SelectedObject selectedBrush(dc, brush.get());
    // With a one-pixel pen Rectangle keeps to [left, right) x [top, bottom).
    const RECT bounds = Bounds();
    Rectangle(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
}

void Win32ShapePeer::Invalidate() {
    const RECT bounds = Bounds();
    InvalidateRect(form_, &bounds, TRUE);
}

}  // namespace vcl::win32
