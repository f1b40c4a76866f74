// The answers of JSON Lines mode, written straight into the output buffer as compact JSON
// objects: the members in a fixed order, strings escaped as JSON requires (non-ASCII
// characters kept as UTF-8).
#pragma once

#include <string>
#include <string_view>

#include "balancing_job.h"

namespace rotekar::cli {

// {"outcome":"results","results":{...}} and the other outcomes, with "\n". A non-empty
// `adviceJson` (a JSON value) becomes the member "advice", then a non-empty `checkJson` the
// member "check".
void AppendAnswer(std::string& out, const JobOutcome& outcome, std::string_view adviceJson = {},
                  std::string_view checkJson = {});

// {"outcome":"input_error","line":N,"message":"..."} with "\n".
void AppendInputError(std::string& out, long long lineNumber, std::string_view message);

// A JSON string: quotes, backslashes and control characters escaped; bytes that are not
// UTF-8 replaced by U+FFFD, so that the answer is always valid JSON.
void AppendJsonString(std::string& out, std::string_view text);

} // namespace rotekar::cli
