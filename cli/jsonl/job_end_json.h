// The answer's members past the first correction: advice.influence_table, and "check", the
// check run judged: predicted against measured vibration, tolerance, diagnosis, trim.
// Stable English keys; plain unrounded numbers; angles as the rest of the answer counts them
// (phases as the readings, weight angles in the result angle's sense).
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "balancing_job.h"
#include "job_advice.h"
#include "jsonl/job_end_members.h"
#include "jsonl/json_writer.h"

namespace rotekar::cli {

// {"unit": "gram" or "percent_of_trial_weight", "trial_mass": [3],
//  "amplitude": [9], "phase_degrees": [9]}, sensor by sensor, plane by plane within a sensor;
// null without results.
nlohmann::ordered_json InfluenceTableJson(const BalancingJob& job, const JobOutcome& outcome,
                                          const advice::AdviceSettings& settings);

// The "check" member, or none when the request has no check run or the job no results.
// `ownTrialRuns` is false for a job on a stored table.
std::optional<nlohmann::ordered_json> CheckJson(const BalancingJob& job, const JobOutcome& outcome,
                                                const std::optional<advice::JobAdvice>& jobAdvice,
                                                const JobEndRequest& request,
                                                const advice::AdviceSettings& settings,
                                                std::string_view decimalSymbol, bool ownTrialRuns);

// A built JSON value through the one writer, so that its doubles are spelled as the rest.
void WriteJson(JsonWriter& json, const nlohmann::ordered_json& value);

} // namespace rotekar::cli
