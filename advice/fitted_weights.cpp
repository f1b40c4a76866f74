/*
 * Sums pieces of correction weight into one complex number per plane. A piece has to pass
 * PieceAllowed before WeightsOfPieces gets it, because the sum indexes by plane − 1 without
 * checking the range.
 */
#include "fitted_weights.h"

#include <cmath>
#include <complex>

#include "check_advice.h"
#include "polar.h"

namespace rotekar::advice {

bool PieceAllowed(const FittedPiece& piece) {
    return piece.plane >= 1 && piece.plane <= PlaneCount && std::isfinite(piece.grams) &&
           piece.grams >= 0.0 && std::isfinite(piece.angleDegrees) &&
           std::fabs(piece.angleDegrees) <= FittedAngleLimitDegrees;
}

std::string FittedAngleRangeText() {
    const std::string limit = std::to_string(static_cast<int>(FittedAngleLimitDegrees));
    return "from -" + limit + " to " + limit;
}

ComplexVector WeightsOfPieces(const std::vector<FittedPiece>& pieces) {
    ComplexVector weights = ComplexVector::Zero();
    // Pieces in one plane add as vectors: 10 at 0° and 10 at 90° give 10 − 10i, 14.1 in size.
    for (const FittedPiece& piece : pieces)
        weights(piece.plane - 1) += std::polar(piece.grams, -piece.angleDegrees / DegreesPerRadian);
    return weights;
}

ComplexVector WeightsOnRotor(const std::optional<std::vector<FittedPiece>>& fitted,
                             const JobOutcome& outcome, const std::optional<JobAdvice>& advice,
                             const AdviceSettings& settings) {
    // An empty list counts as given and yields zero weights; only an absent one falls back to the
    // advice.
    if (fitted)
        return WeightsOfPieces(*fitted);
    return AdvisedWeights(outcome, advice, settings);
}

} // namespace rotekar::advice
