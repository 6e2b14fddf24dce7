/*
 * Computes value * numerator / denominator through a 64-bit product, rounding halves away from
 * zero: 5 * 1 / 2 gives 3. A zero denominator gives -1.
 */
#include "vcl/MulDiv.h"

#include <cstdint>

namespace vcl {

int MulDiv(int value, int numerator, int denominator) {
    if (denominator == 0) return -1;
    std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    std::int64_t half = (denominator < 0 ? -denominator : denominator) / 2;
    std::int64_t result = product >= 0 ? (product + half) / denominator : (product - half) / denominator;
    return static_cast<int>(result);
}

}  // namespace vcl
