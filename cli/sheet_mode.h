// One sheet in, the six result lines (or the messages) out.
#pragma once

#include "command_line.h"
#include "decimal_number.h"

namespace rotekar::cli {

// Returns the exit status.
int RunSheetMode(const Options& options, const DecimalSymbol& decimalSymbol);

} // namespace rotekar::cli
