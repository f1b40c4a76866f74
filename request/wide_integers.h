// JSON puts no bound on a whole number, but the parser (simdjson 3.0) refuses one beyond 64
// bits as malformed. Such a number is given a fraction ("….0"), which the parser reads as the
// nearest double, so that only a number beyond the double range is malformed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rotekar::cli {

// The JSON text with a ".0" after each whole number that fits neither a signed nor an
// unsigned 64-bit integer; none when it holds no such number. Strings are left alone, and
// text that is not JSON is only copied, for the parser to refuse.
std::optional<std::string> WidenWholeNumbers(std::string_view json);

} // namespace rotekar::cli
