#include "fitted_weights.h"

#include <complex>

#include "check_advice.h"
#include "polar.h"

namespace rotekar::advice {

ComplexVector WeightsOfPieces(const std::vector<FittedPiece>& pieces) {
    ComplexVector weights = ComplexVector::Zero();
    for (const FittedPiece& piece : pieces)
        weights(piece.plane - 1) += std::polar(piece.grams, -piece.angleDegrees / DegreesPerRadian);
    return weights;
}

ComplexVector WeightsOnRotor(const std::optional<std::vector<FittedPiece>>& fitted,
                             const JobOutcome& outcome, const std::optional<JobAdvice>& advice,
                             const AdviceSettings& settings) {
    if (fitted)
        return WeightsOfPieces(*fitted);
    return AdvisedWeights(outcome, advice, settings);
}

} // namespace rotekar::advice
