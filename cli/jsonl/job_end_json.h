// The answer's members past the first correction: advice.influence_table, and "check", the
// check run judged: predicted against measured vibration, tolerance, diagnosis, trim.
// Stable English keys; plain unrounded numbers; angles as the rest of the answer counts them
// (phases as the readings, weight angles in the result angle's sense). Written straight
// through the one JSON writer.
#pragma once

#include <optional>
#include <string_view>

#include "balancing_job.h"
#include "job_advice.h"
#include "jsonl/job_end_request.h"
#include "jsonl/json_writer.h"

namespace rotekar::cli {

// What those members are worked out from: the job as calculated (its own, or the one rebuilt
// on a stored table) and the request's members.
struct JobEndAnswer {
    const BalancingJob& job;
    const JobOutcome& outcome;
    const std::optional<advice::JobAdvice>& advice;
    const JobEndRequest& request;
    const advice::AdviceSettings& settings;
    std::string_view decimalSymbol;
    bool ownTrialRuns; // false for a job on a stored table
};

// The value of advice.influence_table: {"unit": "gram" or "percent_of_trial_weight",
// "trial_mass": [3], "amplitude": [9], "phase_degrees": [9]}, sensor by sensor, plane by
// plane within a sensor; null without results.
void WriteInfluenceTable(JsonWriter& json, const JobEndAnswer& answer);

// The member "check" (name and value) when the request has a check run; nothing otherwise.
void WriteCheck(JsonWriter& json, const JobEndAnswer& answer);

} // namespace rotekar::cli
