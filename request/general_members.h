// The members of a job of any size: "planes", "sensors", "speeds_rpm", "runs", "slow_roll",
// "trial_weights_left_on", "tolerances". Numbers are JSON numbers, since none is typed into
// the calculator's fields. "planes" comes first and asks for the job; the others need it.
#pragma once

#include <optional>
#include <string>

#include <simdjson.h>

#include "request/request_members.h"

namespace rotekar::cli {

std::optional<std::string> ReadPlanes(simdjson::dom::element value, RequestDraft& draft);
std::optional<std::string> ReadSensors(simdjson::dom::element value, RequestDraft& draft);
std::optional<std::string> ReadSpeeds(simdjson::dom::element value, RequestDraft& draft);
std::optional<std::string> ReadRuns(simdjson::dom::element value, RequestDraft& draft);
std::optional<std::string> ReadSlowRoll(simdjson::dom::element value, RequestDraft& draft);
std::optional<std::string> ReadWeightsLeftOn(simdjson::dom::element value, RequestDraft& draft);
std::optional<std::string> ReadTolerances(simdjson::dom::element value, RequestDraft& draft);
// "check_run" and "rotor" of a job of any size (the three-plane readers hand them over).
std::optional<std::string> ReadGeneralCheckRun(simdjson::dom::element value, RequestDraft& draft);
std::optional<std::string> ReadGeneralRotor(simdjson::dom::element value, RequestDraft& draft);

} // namespace rotekar::cli
