/*
 * Reads a typed figure as a double: blanks around it are dropped, a comma counts as a point, and
 * text that is not wholly a number gives none. So " 12,5 " gives 12.5, and "1.234,5" gives none
 * for its two symbols.
 */
#include "register/typed_number.h"

#include <charconv>
#include <cmath>
#include <string>

namespace rotekar::reg {

std::optional<double> TypedNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    std::string number(text);
    // One decimal symbol, either of the two; no grouping, no exponent.
    int symbols = 0;
    for (char& c : number) {
        if (c == ',' || c == '.') {
            c = '.';
            ++symbols;
        } else if ((c < '0' || c > '9') && !(c == '-' && &c == number.data())) {
            // A minus passes only as the first character.
            return std::nullopt;
        }
    }
    if (symbols > 1)
        return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A lone "-" passes the loop but fails here.
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace rotekar::reg
