// The weights on the rotor as one complex vector in the table's unit of mass, from the pieces
// the engineer says were fitted, or from the advice when he does not say.
#pragma once

#include <optional>
#include <vector>

#include "advice_settings.h"
#include "balancing_job.h"
#include "complex_job.h"
#include "job_advice.h"

namespace rotekar::advice {

// One piece of a correction weight as fitted.
struct FittedPiece {
    int plane = 0;             // 1-3
    double grams = 0.0;        // in the table's unit of mass (grams with a trial mass)
    double angleDegrees = 0.0; // the result angle's sense
};

// The pieces summed per plane: mass w at result angle θ acts as w·e^(−iθ).
ComplexVector WeightsOfPieces(const std::vector<FittedPiece>& pieces);

// The pieces given, else the advised ones (AdvisedWeights).
ComplexVector WeightsOnRotor(const std::optional<std::vector<FittedPiece>>& fitted,
                             const JobOutcome& outcome, const std::optional<JobAdvice>& advice,
                             const AdviceSettings& settings);

} // namespace rotekar::advice
