// The advice on one calculated job: everything that can be said about the outcome the job
// just produced. It reads the job after its calculation and never changes it.
#pragma once

#include <array>
#include <optional>

#include "advice_settings.h"
#include "balancing_job.h"
#include "correction_bound.h"
#include "plane_separation.h"
#include "residual.h"
#include "singular_table.h"
#include "trial_response.h"
#include "uncertainty.h"
#include "weight_fitting.h"

namespace rotekar::advice {

struct JobAdvice {
    AdviceSettings settings;
    std::array<TrialResponse, PlaneCount> trialRuns;
    // False on a stored table: its trial runs are rebuilt from the table, not measured, so
    // their responses say nothing about today's readings and are not shown.
    bool trialRunsMeasured = true;
    std::optional<PlaneSeparation> separation; // results, zero determinant
    std::optional<SingularTable> singular;     // zero determinant
    std::optional<CorrectionBound> bound;      // results
    // The trial run (2-4) to repeat with a heavier trial weight: the one whose reading errors
    // move the correction most (CorrectionBound::runShift), named when a run is weak or no
    // bound holds.
    std::optional<int> redoRun;                                    // results
    std::optional<Uncertainty> uncertainty;                        // results
    std::optional<std::array<PlaneWeights, PlaneCount>> weights;   // results
    std::optional<std::array<PlaneResidual, PlaneCount>> residual; // results
};

// `job` as its calculation left it, `outcome` what that calculation returned. None after a
// refused reading pass: the sheet is not complete. After an overflow only the trial
// responses, without the influence ratio (the table may be incomplete).
std::optional<JobAdvice> AdviseJob(const BalancingJob& job, const JobOutcome& outcome,
                                   const AdviceSettings& settings);

} // namespace rotekar::advice
