// The advice members of a JSON Lines request, which override the advice options for that
// line: "advice" (true/false), "trial_mass" (grams: a number or an array of 1 or 3),
// "positions" (an integer >= 3), "weight_step" (grams), "accuracy" ({"amplitude_percent",
// "phase_degrees"}). null for trial_mass, positions or weight_step drops the option's value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "options/advice_options.h"

namespace rotekar::cli {

bool IsAdviceMember(std::string_view key);

// Applies the advice members of one request object to `options` (the command line's, as a
// copy); a member other than "advice" with a value turns the advice on unless "advice" is
// false. Returns the problem for an input_error.
std::optional<std::string> ApplyAdviceMembers(const nlohmann::json& request,
                                              AdviceOptions& options);

} // namespace rotekar::cli
