// Batch mode: one JSON object per line of standard input, one answer per line of standard
// output, all lines through one calculator (one influence table).
#pragma once

#include <istream>
#include <ostream>

#include "advice_options.h"
#include "decimal_number.h"

namespace rotekar::cli {

// Returns the exit status: 0, or 65 when any line was malformed. `advice` is what the
// command line asked for; a line's own advice members override it for that line.
int RunJsonlMode(std::istream& in, std::ostream& out, const DecimalSymbol& decimalSymbol,
                 const AdviceOptions& advice = {});

} // namespace rotekar::cli
