#pragma once

namespace vcl {

// value * numerator / denominator in 64 bits, rounded half away from zero,
// as the window system scales; -1 when the denominator is 0.
int MulDiv(int value, int numerator, int denominator);

}  // namespace vcl
