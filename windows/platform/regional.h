// The user's decimal symbol as the windows use it: read at start (UserDecimalSymbol, the same
// reading as rotekar-calc's) and again when the toolkit announces a locale change.
#pragma once

#include "decimal_number.h"

namespace rotekar::platform {

// The symbol as read at start, or again after the toolkit announced a locale change.
const DecimalSymbol& CurrentDecimalSymbol();
// Reads the setting again (called at start and on a locale change).
void RereadDecimalSymbol();

} // namespace rotekar::platform
