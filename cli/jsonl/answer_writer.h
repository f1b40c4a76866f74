// The answers of JSON Lines mode, one compact JSON object a line, members in a fixed order,
// written straight into the output buffer through the JSON writer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "balancing_job.h"
#include "job_advice.h"
#include "jsonl/job_end_json.h"

namespace rotekar::cli {

// {"outcome":"results","results":{...}} and the other outcomes, with "\n".
void AppendAnswer(std::string& out, const JobOutcome& outcome);
// The same with the last member "advice": the figures, or null when the outcome gives none.
void AppendAnswer(std::string& out, const JobOutcome& outcome,
                  const std::optional<advice::JobAdvice>& advice);

// The same with the members past the first correction: advice.influence_table and, when
// given, the last member "check".
void AppendAnswer(std::string& out, const JobEndAnswer& answer);

// {"outcome":"input_error","line":N,"message":"..."} with "\n".
void AppendInputError(std::string& out, long long lineNumber, std::string_view message);

} // namespace rotekar::cli
