// The "advice" member of a JSON Lines answer: plain numbers, booleans and run/plane numbers,
// nothing to parse. A figure that does not exist (a division by 0, an infinite condition
// number) is null, and so is the whole member when the outcome gives no advice.
#pragma once

#include <functional>
#include <optional>

#include "job_advice.h"
#include "jsonl/json_writer.h"

namespace rotekar::cli {

// The key of a mass in the advice's unit: "grams" with a trial mass, else "mass_percent".
const char* MassKey(const advice::AdviceSettings& settings);

// `more` writes further members into the advice object, after the others.
void WriteAdvice(JsonWriter& json, const std::optional<advice::JobAdvice>& advice,
                 const std::function<void(JsonWriter&)>& more = {});

} // namespace rotekar::cli
