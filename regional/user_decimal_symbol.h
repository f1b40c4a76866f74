// The user's decimal symbol, from the regional settings (LC_ALL, then LC_NUMERIC, then LANG,
// through Qt's locale data), read one way for both programs: the calculator window and
// rotekar-calc print the same results for the same user.
#pragma once

#include "decimal_number.h"

namespace rotekar {

DecimalSymbol UserDecimalSymbol();

} // namespace rotekar
