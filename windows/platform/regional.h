// The user's decimal symbol, from the regional settings (LC_ALL, LC_NUMERIC, LANG as Qt's
// locale data reads them). rotekar-calc reads it the same way.
#pragma once

#include "decimal_number.h"

namespace rotekar::platform {

// The symbol as read at start, or again after the toolkit announced a locale change.
const DecimalSymbol& CurrentDecimalSymbol();
// Reads the setting again (called at start and on a locale change).
void RereadDecimalSymbol();

} // namespace rotekar::platform
