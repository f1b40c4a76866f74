// The "advice" member of a JSON Lines answer: plain numbers, booleans and run/plane numbers,
// nothing to parse. A figure that does not exist (a division by 0, an infinite condition
// number) is null, and so is the whole member when the outcome gives no advice.
#pragma once

#include <optional>

#include "job_advice.h"
#include "jsonl/json_writer.h"

namespace rotekar::cli {

void WriteAdvice(JsonWriter& json, const std::optional<advice::JobAdvice>& advice);

} // namespace rotekar::cli
