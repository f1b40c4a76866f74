// The answer's members that follow the first correction: advice.influence_table, and
// "check", the check run as the job layer judged it: predicted against measured vibration,
// tolerance, diagnosis, trim. Stable English keys; plain unrounded numbers; angles as the
// rest of the answer counts them (phases as the readings, weight angles in the result
// angle's sense). Written straight through the one JSON writer; nothing is judged here.
#pragma once

#include <complex>
#include <optional>

#include "check_advice.h"
#include "job/job_request.h"
#include "job/run_job.h"
#include "jsonl/json_writer.h"
#include "trim_spread.h"

namespace rotekar::cli {

// The value of advice.influence_table: {"unit": "gram" or "percent_of_trial_weight",
// "trial_mass": [3], "amplitude": [9], "phase_degrees": [9]}, sensor by sensor, plane by
// plane within a sensor; null without results.
void WriteInfluenceTable(JsonWriter& json, const job::JobRequest& request, const job::JobRun& run);

// A vibration {"amplitude", "phase_degrees" (null for 0 up to rounding), "percent_of_run_1"
// (null when run 1 read 0 there)}.
void WriteVibration(JsonWriter& json, std::complex<double> v,
                    std::optional<double> runOneAmplitude);
// within, over, undecided, no_tolerance; weights_missing, no_solution.
const char* VerdictKey(advice::Verdict v);
const char* NoTrimKey(advice::NoTrimReason reason);

// The trim's "expected_to_help" and "reason" (why "add" holds no weights; null when it does).
void WriteTrimHelps(JsonWriter& json, bool helps,
                    const std::optional<advice::NoTrimReason>& reason);
// "predicted_residual": the spread of the vibration after the trim, null without weights to
// add; with `amplitudes` the three-plane job's 90th percentile per plane too.
void WritePredictedResidual(JsonWriter& json, const std::optional<advice::TrimSpread>& spread,
                            bool amplitudes);

// The member "check" (name and value) when the request has a check run; nothing otherwise.
void WriteCheck(JsonWriter& json, const job::JobRequest& request, const job::JobRun& run);

} // namespace rotekar::cli
