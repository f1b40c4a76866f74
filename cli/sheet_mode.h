// One sheet in, the six result lines (or the messages) out.
#pragma once

#include "command_line.h"
#include "decimal_number.h"
#include "output_sink.h"

namespace rotekar::cli {

// Returns the exit status; 74 when the output could not be written.
int RunSheetMode(const Options& options, const DecimalSymbol& decimalSymbol, OutputSink& out);

} // namespace rotekar::cli
