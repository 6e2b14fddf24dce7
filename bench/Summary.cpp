/*
 * Sorts its own copy of the run times, takes the least, greatest and median from the sorted list,
 * and prints them on one line.
 */
#include "bench/Summary.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace bench {

Summary Summarize(std::vector<double> milliseconds) {
    if (milliseconds.empty()) throw std::invalid_argument("no runs to summarize");
    std::sort(milliseconds.begin(), milliseconds.end());
    const std::size_t n = milliseconds.size();
    Summary s;
    s.min = milliseconds.front();
    s.max = milliseconds.back();
    // An even count has two middle values: 1, 2, 4, 9 gives (2 + 4) / 2 = 3.
    s.median = n % 2 ? milliseconds[n / 2] : (milliseconds[n / 2 - 1] + milliseconds[n / 2]) / 2;
    return s;
}

std::string Format(const Summary& summary, int decimals) {
    char text[96];
    std::snprintf(text, sizeof text, "%.*f [%.*f .. %.*f]", decimals, summary.median, decimals, summary.min, decimals,
                  summary.max);
    return text;
}

}  // namespace bench
