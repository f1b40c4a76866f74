// The answer to a job of any size: its outcome, the weights, the influence table, the
// vibration predicted after the correction and, with more trial runs than planes, the fit.
#pragma once

#include "job/general_request.h"
#include "jsonl/json_writer.h"

namespace rotekar::cli {

// Everything of the answer but its closing brace.
void WriteGeneralAnswer(JsonWriter& json, const job::GeneralRequest& request,
                        const advice::GeneralOutcome& outcome);

} // namespace rotekar::cli
