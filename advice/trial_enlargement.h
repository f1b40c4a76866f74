// How much heavier a weak trial run's weights should have been: the smallest factor k ≥ 1 by
// which its weights, scaled alike, would have moved the readings enough by the rule of
// JudgeGeneralTrialRuns, taking the readings as linear in the weights (the change scales by k,
// the run after it reads V_before + k·ΔV).
#pragma once

#include <optional>

#include "general_job.h"

namespace rotekar::advice {

// The most a trial weight is advised to grow: beyond it the run moved the readings so little
// that a heavier weight is a guess, not a figure (a change lost in the reading error).
inline constexpr double LargestTrialEnlargement = 100.0;

// `run` is 1-based as GeneralTrialResponse::run (2 to R); the factor to 1 % (rounded up), 1 when
// the run is not weak, none when no factor up to LargestTrialEnlargement makes it strong (or the
// run is not a trial run of `job`).
std::optional<double> TrialEnlargement(const GeneralJob& job, int run, double readingError);

} // namespace rotekar::advice
