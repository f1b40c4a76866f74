// Where the decimal symbol comes from: the user's locale, or an explicit one-character text.
#pragma once

#include <optional>
#include <string_view>

#include "decimal_number.h"

namespace rotekar::cli {

// The user's decimal symbol, read as the windowed program reads it (LC_ALL, then
// LC_NUMERIC, then LANG, through Qt's locale data).
DecimalSymbol UserDecimalSymbol();

// An explicitly given symbol: exactly one character (one UTF-8 code point), else none.
std::optional<DecimalSymbol> ExplicitDecimalSymbol(std::string_view text);

} // namespace rotekar::cli
