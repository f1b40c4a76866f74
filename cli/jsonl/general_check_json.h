// The check run of a job of any size in its answer: "check" with the three-plane answer's
// names where they mean the same thing, reading by reading instead of plane by plane.
#pragma once

#include "job/job_request.h"
#include "job/run_job.h"
#include "jsonl/json_writer.h"

namespace rotekar::cli {

// The member "check" (name and value) when the request has a check run; nothing otherwise.
void WriteGeneralCheck(JsonWriter& json, const job::JobRequest& request, const job::JobRun& run);

} // namespace rotekar::cli
