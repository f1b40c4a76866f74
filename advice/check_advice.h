// Everything said about one check run: predicted against measured vibration, the tolerance
// verdict (with the rotor's data and a table per gram), the diagnosis, the one next step
// (next_step.h) and, when that step is the trim, the trim with its predicted spread. It reads
// the job and never changes it.
#pragma once

#include <array>
#include <optional>

#include "advice_settings.h"
#include "check_run.h"
#include "diagnosis.h"
#include "iso_tolerance.h"
#include "job_advice.h"
#include "job_readings.h"
#include "next_step.h"
#include "residual_unbalance.h"
#include "trim.h"
#include "trim_spread.h"

namespace rotekar::advice {

// Why a check run gives no weights to add.
enum class NoTrimReason {
    // The check run reads as run 1 (CheckRunLikeRunOne): the weights seem not to be on the
    // rotor, and a trim from it would only add what they should have done.
    WeightsMissing,
    // The table updated by the check run has no inverse, or the weights from it leave the
    // range of numbers.
    NoSolution,
};

struct CheckAdvice {
    std::array<PlaneCheck, PlaneCount> planes;
    std::optional<ToleranceCheck> tolerance; // with the rotor's data and a table per gram
    Diagnosis diagnosis;
    NextStep nextStep = NextStep::RepeatCheckRun;
    // trim.add none unless nextStep is Trim; noTrim says why when no weights could be found.
    Trim trim;
    std::optional<NoTrimReason> noTrim;
    std::optional<TrimSpread> trimSpread; // with weights to add only
    bool trimHelps = false;               // TrimExpectedToHelp, before the next step chose
    // The errors the check run was judged with, for saying what to improve.
    Accuracy accuracy;
    Accuracy repeatability = NoRepeatabilityError;
};

// Whether the check run reads as run 1 while the weights on the rotor should have changed it:
// in every plane it lies within the reading error of run 1,
//   |V(c, d) − V(1, d)| ≤ ε·(|V(c, d)| + |V(1, d)|),
// and in some plane the weights' effect C·F is more than twice that band, so that the check
// run lies farther from the vibration predicted than from run 1. `readingError` is ε of
// ReadingRelativeError.
bool CheckRunLikeRunOne(const JobReadings& readings, const ComplexVector& fitted,
                        const ComplexVector& check, double readingError);

// The table's unit of mass: the gram with a trial mass, else one percent of the trial weight.
std::array<double, PlaneCount> TrialUnits(const AdviceSettings& settings);

// The weights on the rotor when the engineer does not say: the advised pieces (after
// splitting and rounding), else the exact correction; complex, in the table's unit.
ComplexVector AdvisedWeights(const JobOutcome& outcome, const std::optional<JobAdvice>& advice,
                             const AdviceSettings& settings);

// `fitted`: the weights on the rotor as intended, in the table's unit of mass;
// `repeatability`: the run-to-run error (advice_settings.h), none by default.
CheckAdvice AdviseCheckRun(const JobReadings& readings, const ComplexVector& fitted,
                           const ComplexVector& check, const std::optional<RotorData>& rotor,
                           bool tablePerGram, const Accuracy& accuracy,
                           const Accuracy& repeatability = NoRepeatabilityError);

} // namespace rotekar::advice
