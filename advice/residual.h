// The vibration left after fitting: run 1 plus the influence of the weights actually fitted.
#pragma once

#include <array>
#include <optional>

#include "advice_settings.h"
#include "influence.h"
#include "reading_sheet.h"
#include "weight_fitting.h"

namespace rotekar::advice {

// A residual at most this share of run 1's vibration is 0 up to rounding: it has no
// direction worth showing.
inline constexpr double RoundingResidualShare = 1e-9;

struct PlaneResidual {
    double amplitude = 0.0; // instrument units
    // 0 to <360, as the readings' phases; none when the amplitude is 0 up to rounding.
    std::optional<double> phaseDegrees;
    std::optional<double> percentOfRunOne; // none when run 1 read 0 in this plane
};

// R(d) = V(1, d) + Σ_k T(d, k)·F(k), F(k) the fitted weights of plane k as multiples of the
// trial weight. With the exact correction R is 0 up to rounding.
std::array<PlaneResidual, PlaneCount>
PredictResidual(const InfluenceTable& table, const ReadingSheet& sheet,
                const std::array<PlaneWeights, PlaneCount>& weights,
                const AdviceSettings& settings);

} // namespace rotekar::advice
