// A weight of a job of any size as the pieces that go on the rotor: split onto the two
// neighbouring positions (weight_fitting.h) where the rotor has positions, each piece rounded to
// the nearest whole weight step where weights come in steps. The three-plane job rounds its
// pieces jointly against the predicted residual (weight_rounding.h); with up to 16 pieces a job
// that search is too wide, so each piece goes to its own nearest step.
#pragma once

#include <vector>

#include "advice_settings.h"
#include "weight_fitting.h"

namespace rotekar::advice {

// Positions and a weight step per plane, where a job of any size gives them one a plane;
// empty: the settings' own hold for every plane.
struct PlanePlaces {
    std::vector<int> positions;
    std::vector<double> weightSteps;
};

// The settings plane `plane` (0-based) is fitted with: its own positions and step, if any.
AdviceSettings PlaneSettings(const AdviceSettings& settings, const PlanePlaces& places, int plane);

// `grams` at `angleDegrees` from the plane's mark. Pieces that round to 0, or are below
// SmallestShownMass without a step, are left out.
std::vector<FittedWeight> GeneralPieces(double grams, double angleDegrees,
                                        const AdviceSettings& settings);

} // namespace rotekar::advice
