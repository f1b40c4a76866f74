// Rounding from the x87 extended format (long double on x86-64) to double.
#pragma once

#include <optional>

namespace rotekar {

// std::nullopt when the rounded value lies beyond the double range. Tiny values
// underflow gradually and are no error.
std::optional<double> RoundToDouble(long double value);

// The same rounding with infinity standing for a value beyond the range, for the
// arithmetic whose caller checks every result for overflow.
double RoundToDoubleOrInfinity(long double value);

} // namespace rotekar
