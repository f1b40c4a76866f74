// The weights on the rotor as one complex vector in the table's unit of mass, from the pieces
// the engineer says were fitted, or from the advice when he does not say.
#pragma once

#include <optional>
#include <string>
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

// A piece's angle is a place on the rotor, taken modulo a turn: an angle within ten turns
// either way is read as written (-90 and 270 alike), one beyond is a slip of the keyboard (a
// value like 1e308 has no place, and its sine is rounding noise).
inline constexpr double FittedAngleLimitDegrees = 3600.0;

// Whether a piece can be a piece on the rotor: plane 1-3, grams finite and at least 0 (0: the
// piece is off), the angle finite and within the limit either way.
bool PieceAllowed(const FittedPiece& piece);
// "from -3600 to 3600", for the messages that refuse a piece.
std::string FittedAngleRangeText();

// The pieces summed per plane: mass w at result angle θ acts as w·e^(−iθ).
ComplexVector WeightsOfPieces(const std::vector<FittedPiece>& pieces);

// The pieces given, else the advised ones (AdvisedWeights).
ComplexVector WeightsOnRotor(const std::optional<std::vector<FittedPiece>>& fitted,
                             const JobOutcome& outcome, const std::optional<JobAdvice>& advice,
                             const AdviceSettings& settings);

} // namespace rotekar::advice
