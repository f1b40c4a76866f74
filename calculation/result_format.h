// The "0.00" number format of the result labels.
#pragma once

#include <string>
#include <string_view>

namespace rotekar {

// Rounds to 18 significant digits, then to two decimals half away from zero, and writes
// integer part, decimal symbol and two decimals; from 10^18 on, 15 significant digits in
// exponent form (1,5E20).
std::string FormatFixedTwo(double value, std::string_view decimalSymbol);

} // namespace rotekar
