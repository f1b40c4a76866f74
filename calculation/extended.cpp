#include "extended.h"

#include <cmath>

namespace rotekar {

std::optional<double> RoundToDouble(long double value) {
    // Half-way between DBL_MAX and 2^1024: from here on round-to-nearest gives infinity.
    // Converting such a value with a cast would be undefined behaviour in C++.
    constexpr long double overflowThreshold = 0x1.fffffffffffffp1023L + 0x1p970L;
    if (std::isnan(value) || std::fabs(value) >= overflowThreshold)
        return std::nullopt;
    return static_cast<double>(value);
}

double RoundToDoubleOrInfinity(long double value) {
    if (const std::optional<double> rounded = RoundToDouble(value))
        return *rounded;
    return std::signbit(value) ? -HUGE_VAL : HUGE_VAL;
}

} // namespace rotekar
