// Everything said about one check run: predicted against measured vibration, the tolerance
// verdict (with the rotor's data and a table per gram), the diagnosis and the trim with its
// predicted spread. It reads the job and never changes it.
#pragma once

#include <array>
#include <optional>

#include "advice_settings.h"
#include "check_run.h"
#include "diagnosis.h"
#include "iso_tolerance.h"
#include "job_advice.h"
#include "job_readings.h"
#include "residual_unbalance.h"
#include "trim.h"
#include "trim_spread.h"

namespace rotekar::advice {

struct CheckAdvice {
    std::array<PlaneCheck, PlaneCount> planes;
    std::optional<ToleranceCheck> tolerance; // with the rotor's data and a table per gram
    Diagnosis diagnosis;
    Trim trim;
    TrimSpread trimSpread;
};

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
