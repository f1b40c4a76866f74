// One sheet in, the six result lines (or the messages) out.
#pragma once

#include "decimal_number.h"
#include "io/output_sink.h"
#include "options/command_line.h"

namespace rotekar::cli {

// Returns the exit status; 74 when the output could not be written.
int RunSheetMode(const Options& options, const DecimalSymbol& decimalSymbol, OutputSink& out);

} // namespace rotekar::cli
