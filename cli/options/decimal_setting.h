// The user's decimal symbol (an explicit one is checked in decimal_symbol_check.h).
#pragma once

#include <optional>
#include <string_view>

#include "decimal_number.h"

namespace rotekar::cli {

// The user's decimal symbol, read as the windowed program reads it (LC_ALL, then
// LC_NUMERIC, then LANG, through Qt's locale data).
DecimalSymbol UserDecimalSymbol();

} // namespace rotekar::cli
