// The answer to a job of any size: its outcome, the weights, the influence table, the
// vibration predicted after the correction, with more trial runs than planes the fit, and the
// advice where it is asked for.
#pragma once

#include "job/job_request.h"
#include "job/run_job.h"
#include "jsonl/json_writer.h"

namespace rotekar::cli {

// Everything of the answer but its closing brace.
// `request` has a job of any size, `run` its outcome.
void WriteGeneralAnswer(JsonWriter& json, const job::JobRequest& request, const job::JobRun& run);

} // namespace rotekar::cli
