// The weights to fit: the correction in grams, split into the rotor's two neighbouring
// positions, rounded to the grams a weight comes in (see weight_rounding.h).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "advice_settings.h"
#include "correction.h"

namespace rotekar::advice {

// Without a weight step, a piece below this mass (in the unit shown: grams, or percent of
// the trial weight) is not fitted: it would print as 0,00.
inline constexpr double SmallestShownMass = 0.005;
// A correction of more than this many trial weights lies beyond what the trial runs
// measured: the table is then used far outside the range it was taken in.
inline constexpr double ExtrapolationFactor = 3.0;

struct FittedWeight {
    std::optional<int> position; // with positions: 0 to N−1
    double angleDegrees = 0.0;   // result-angle sense
    double mass = 0.0;           // grams with a trial mass, else percent of the trial weight
};

struct PlaneWeights {
    int plane = 0;
    double massPercent = 0.0;
    std::optional<double> grams;        // with a trial mass
    std::optional<double> angleDegrees; // none when the plane needs no weight
    std::vector<FittedWeight> fitted;   // what goes on the rotor
    // massPercent > ExtrapolationFactor·100.
    bool extrapolated = false;
};

// Position j of N sits at the result angle j·360/N.
double PositionAngle(int position, int positions);

// A weight of `mass` at `angleDegrees` as one weight when the angle is exactly a position's,
// else as two on the neighbouring positions a < θ < b, by the vector rule:
// m·sin(b − θ)/sin(b − a) at a and m·sin(θ − a)/sin(b − a) at b.
std::vector<FittedWeight> SplitToPositions(double mass, double angleDegrees, int positions);

// The corrections, split onto the positions, unrounded; pieces below SmallestShownMass are
// left out (with a weight step, RoundJointly decides on the small ones).
std::array<PlaneWeights, PlaneCount> FitWeights(const CorrectionResult& result,
                                                const AdviceSettings& settings);

} // namespace rotekar::advice
