// Which texts can be an explicitly given decimal symbol. The symbol is written into every
// result and read inside every reading, so it must not be anything else the number rule
// reads (a digit, a sign, an exponent letter), the sheet's field separator, or a character
// that changes how a line reads (whitespace, control characters).
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "decimal_number.h"

namespace rotekar::cli {

enum class SymbolProblem {
    NotUtf8,         // bytes that are not valid UTF-8
    NotOneCharacter, // empty, or more than one code point
    Reserved,        // a digit, sign, E/e, ';', whitespace or control character
};

std::variant<DecimalSymbol, SymbolProblem> CheckDecimalSymbol(std::string_view text);

// The reason as the messages of both modes write it, e.g. "is not exactly one character".
std::string_view SymbolProblemText(SymbolProblem problem);

} // namespace rotekar::cli
