// The performance counter as the bench reads it: raw ticks, and their
// conversion to milliseconds.
#pragma once

#include <windows.h>

namespace bench {

using Ticks = long long;

inline Ticks Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

inline double Milliseconds(Ticks ticks) {
    static const double perMillisecond = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1000.0;
    }();
    return static_cast<double>(ticks) / perMillisecond;
}

}  // namespace bench
