// The advice on a job of any size: whether each trial run moved the readings enough, how well
// the planes separate, said in words, and how far the correction spreads when every reading
// is off within the instrument's accuracy. The three-plane advice's rules, for any size.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "advice_settings.h"
#include "general_job.h"
#include "uncertainty.h"

namespace rotekar::advice {

// A trial run judged as the three-plane job judges its trial runs (trial_response.h), on the
// change its own weights made over all readings: against the run before it when the trial
// weights stay on, else against the reference.
struct GeneralTrialResponse {
    int run = 0;             // 2 to R, the reference being run 1
    std::vector<int> planes; // 1-based, the planes its weights went into
    // max_i |ΔV(i)| / |V_before(i)|; a change from 0 counts as infinite.
    double changeShare = 0.0;
    // max_i |ΔV(i)| / (ε·(|V_before(i)| + |V_after(i)|)); infinite with ε = 0 and a change.
    double changeToError = 0.0;
    bool weak = false; // below WeakChangeShare or WeakChangeToError
};

// How far the reading errors can move the correction: the unit-free condition number κ times
// the reading error ε bounds, to first order, the relative change of the correction.
enum class Conditioning {
    Good, // κ·ε ≤ GoodConditioning
    Fair, // κ·ε ≤ FairConditioning
    Poor, // beyond: the reading errors may change the correction as much as it is large
};
inline constexpr double GoodConditioning = 0.1;
inline constexpr double FairConditioning = 0.5;

// The stable English keys good, fair, poor, and a sentence for each.
std::string_view ConditioningKey(Conditioning c);
std::string_view ConditioningText(Conditioning c);
Conditioning JudgeConditioning(double conditionNumber, double readingError);

struct GeneralPlaneSpread {
    int plane = 0; // 1-based
    // Grams: the 5th and 95th percentiles and their precision; the arc holding 90 % of the
    // angles. None when no draw gave the plane a weight.
    PlaneSpread grams;
};

struct GeneralSpread {
    int draws = 0;
    std::uint64_t seed = 0;
    double deficientShare = 0.0; // draws whose table gave no solution
    std::vector<GeneralPlaneSpread> planes;
};

struct GeneralAdvice {
    AdviceSettings settings;
    std::vector<GeneralTrialResponse> trialRuns;
    // The weak run that moved the readings least against their error, to repeat with heavier
    // weights; none when no run is weak.
    std::optional<int> redoRun;
    double readingError = 0.0;                // ε of the combined accuracy
    std::optional<Conditioning> conditioning; // with results
    std::optional<GeneralSpread> spread;      // with a solution
};

// `outcome` as SolveGeneralJob gave it for `job`; the spread only with results.
GeneralAdvice AdviseGeneralJob(const GeneralJob& job, const GeneralOutcome& outcome,
                               const AdviceSettings& settings, std::uint64_t seed = UncertaintySeed,
                               int draws = DrawCount);

std::vector<GeneralTrialResponse> JudgeGeneralTrialRuns(const GeneralJob& job, double readingError);

GeneralSpread SampleGeneralSpread(const GeneralJob& job, const AdviceSettings& settings,
                                  std::uint64_t seed = UncertaintySeed, int draws = DrawCount);

} // namespace rotekar::advice
