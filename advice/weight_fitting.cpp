/*
 * Turns each plane's correction, given in percent of the trial weight, into the weights to put on
 * the rotor. FitWeights scales the percentage to a mass and, when the rotor has fixed positions,
 * lets SplitToPositions divide it between two neighbours whose vector sum equals the wanted
 * weight. The masses leave here unrounded.
 */
#include "weight_fitting.h"

#include <algorithm>
#include <cmath>

#include "polar.h"

namespace rotekar::advice {

double PositionAngle(int position, int positions) {
    return static_cast<double>(position) * 360.0 / static_cast<double>(positions);
}

std::vector<FittedWeight> SplitToPositions(double mass, double angleDegrees, int positions) {
    double theta = std::fmod(angleDegrees, 360.0);
    if (theta < 0.0)
        theta += 360.0;
    const double pitch = 360.0 / static_cast<double>(positions);
    // An angle just below 360 may divide out to N: it still lies after position N − 1.
    const int first = std::min(static_cast<int>(std::floor(theta / pitch)), positions - 1);
    if (theta == PositionAngle(first, positions))
        return {{first, theta, mass}};

    // After the last position comes position 0: with 12 positions, 345 degrees lies between 11 and
    // 0.
    const int second = (first + 1) % positions;
    const double a = PositionAngle(first, positions);
    // b is not wrapped, so it is 360 in that example and b − θ stays 15. Each piece is then sin 15
    // / sin 30 = 0.518 of the mass; together they exceed it because they pull in different
    // directions.
    const double b = a + pitch;
    const double span = std::sin((b - a) / DegreesPerRadian);
    return {{first, a, mass * std::sin((b - theta) / DegreesPerRadian) / span},
            {second, PositionAngle(second, positions),
             mass * std::sin((theta - a) / DegreesPerRadian) / span}};
}

std::array<PlaneWeights, PlaneCount> FitWeights(const CorrectionResult& result,
                                                const AdviceSettings& settings) {
    std::array<PlaneWeights, PlaneCount> weights;
    for (int p = 0; p < PlaneCount; ++p) {
        PlaneWeights& w = weights[p];
        w.plane = p + 1;
        w.massPercent = result.mass[p];
        w.extrapolated = w.massPercent > ExtrapolationFactor * 100.0;
        const double mass = w.massPercent * MassPerPercent(settings, p);
        if (settings.trialGrams)
            w.grams = mass;
        // A plane without an angle keeps its mass figures, but its angle and its list of fitted
        // weights stay empty.
        if (!result.hasAngle[p])
            continue;
        w.angleDegrees = result.angle[p];
        std::vector<FittedWeight> pieces =
            settings.positions ? SplitToPositions(mass, result.angle[p], *settings.positions)
                               : std::vector<FittedWeight>{{std::nullopt, result.angle[p], mass}};
        for (const FittedWeight& piece : pieces) {
            if (settings.weightStep || piece.mass >= SmallestShownMass)
                w.fitted.push_back(piece);
        }
    }
    return weights;
}

} // namespace rotekar::advice
