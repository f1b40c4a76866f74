// Batch mode: one JSON object per line of standard input, one answer per line of standard
// output, all lines through one calculator (one influence table).
#pragma once

#include <istream>
#include <ostream>

#include "decimal_number.h"

namespace rotekar::cli {

// Returns the exit status: 0, or 65 when any line was malformed.
int RunJsonlMode(std::istream& in, std::ostream& out, const DecimalSymbol& decimalSymbol);

} // namespace rotekar::cli
