// Text-to-number conversion of the readings, and the user's decimal symbol.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rotekar {

// One character (as UTF-8 bytes) that separates the integer from the fraction digits,
// both when the readings are read and when the results are written.
using DecimalSymbol = std::string;

// The regional setting as the platform reports it; anything but exactly one character
// (one UTF-8 code point), or a setting that cannot be read, gives the point.
DecimalSymbol DecimalSymbolFromSetting(std::string_view setting);

// Converts one typed text (UTF-8) to an x87 extended value, correctly rounded.
// Grammar: spaces (code 32 only), one optional sign, digits, the decimal symbol at most
// once, at least one digit or decimal symbol, an optional exponent letter with an optional
// sign and digits taken while the exponent read so far is below 500, trailing spaces.
// std::nullopt when the text is not a number or its digits or value exceed the
// extended range.
std::optional<long double> ParseNumber(std::string_view text, std::string_view decimalSymbol);

} // namespace rotekar
