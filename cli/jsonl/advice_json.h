// The "advice" member of a JSON Lines answer: plain numbers, booleans and run/plane numbers,
// nothing to parse. A figure that does not exist (a division by 0, an infinite condition
// number) is null.
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "job_advice.h"

namespace rotekar::cli {

nlohmann::ordered_json AdviceJson(const std::optional<advice::JobAdvice>& advice);

} // namespace rotekar::cli
