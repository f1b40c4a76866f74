// The answers of JSON Lines mode, one compact JSON object a line, members in a fixed order,
// written straight into the output buffer through the JSON writer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "job/job_request.h"
#include "job/run_job.h"

namespace rotekar::cli {

// {"outcome":"results","results":{...}} and the other outcomes, with "\n". With the advice
// asked for, then "advice": the figures with advice.influence_table, or null when the outcome
// gives none; and with a check run, the last member "check".
void AppendAnswer(std::string& out, const job::JobRequest& request, const job::JobRun& run);

// {"outcome":"input_error","line":N,"message":"..."} with "\n".
void AppendInputError(std::string& out, long long lineNumber, std::string_view message);

} // namespace rotekar::cli
