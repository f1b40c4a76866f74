// Batch mode: one JSON object per line of the input, one answer per line of the output, all
// lines through one calculator (one influence table).
#pragma once

#include "decimal_number.h"
#include "io/byte_source.h"
#include "io/output_sink.h"
#include "job/job_request.h"

namespace rotekar::cli {

// Returns the exit status: 0; 65 when any line was malformed; 66 when the input could not
// be read and 74 when the output could not be written (both reported on standard error,
// and the run stops there). `defaults` is the request as the command line gives it (its
// advice options); a line's own members override it for that line.
int RunJsonlMode(ByteSource& in, OutputSink& out, const DecimalSymbol& decimalSymbol,
                 const job::JobRequest& defaults = {});

} // namespace rotekar::cli
