// The advice members of a JSON Lines request, which override the advice options for that
// line: "advice" (true/false), "trial_mass" (grams: a number or an array of 1 or 3),
// "positions" (an integer >= 3), "weight_step" (grams), "accuracy" and "repeatability"
// ({"amplitude_percent", "phase_degrees"}). null for trial_mass, positions or weight_step
// drops the option's value, null for repeatability sets it back to 0;
// a member other than "advice" with a value turns the advice on unless "advice" is false.
#pragma once

#include "request/request_members.h"

namespace rotekar::cli {

std::optional<std::string> ReadAdviceSwitch(simdjson::dom::element value, RequestDraft& draft);
std::optional<std::string> ReadTrialMass(simdjson::dom::element value, RequestDraft& draft);
std::optional<std::string> ReadPositions(simdjson::dom::element value, RequestDraft& draft);
std::optional<std::string> ReadWeightStep(simdjson::dom::element value, RequestDraft& draft);
std::optional<std::string> ReadAccuracy(simdjson::dom::element value, RequestDraft& draft);
std::optional<std::string> ReadRepeatability(simdjson::dom::element value, RequestDraft& draft);

// After the members: whether the advice is on, and whether its settings go together.
std::optional<std::string> FinishAdvice(RequestDraft& draft);

} // namespace rotekar::cli
