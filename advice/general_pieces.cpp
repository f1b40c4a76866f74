/*
 * Turns the weight of one plane into the pieces to mount. PlaneSettings swaps in the plane's own
 * positions and step, and GeneralPieces then splits, rounds and filters with the settings it is
 * handed.
 */
#include "general_pieces.h"

#include <cmath>

namespace rotekar::advice {

AdviceSettings PlaneSettings(const AdviceSettings& settings, const PlanePlaces& places, int plane) {
    AdviceSettings own = settings;
    const auto at = static_cast<std::size_t>(plane);
    // A plane beyond the end of a list keeps the shared setting, so an empty list changes nothing.
    if (at < places.positions.size())
        own.positions = places.positions[at];
    if (at < places.weightSteps.size())
        own.weightStep = places.weightSteps[at];
    return own;
}

std::vector<FittedWeight> GeneralPieces(double grams, double angleDegrees,
                                        const AdviceSettings& settings) {
    std::vector<FittedWeight> split;
    if (settings.positions)
        split = SplitToPositions(grams, angleDegrees, *settings.positions);
    else
        split.push_back({std::nullopt, angleDegrees, grams});
    std::vector<FittedWeight> pieces;
    for (FittedWeight piece : split) {
        // With a step of 5, 12.4 becomes round(2.48)·5 = 10, while 2.4 becomes 0 and is dropped
        // below.
        if (settings.weightStep)
            piece.mass = std::round(piece.mass / *settings.weightStep) * *settings.weightStep;
        if (settings.weightStep ? piece.mass > 0.0 : piece.mass >= SmallestShownMass)
            pieces.push_back(piece);
    }
    return pieces;
}

} // namespace rotekar::advice
