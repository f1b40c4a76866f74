/*
 * Suggests a starting trial weight from rotor mass, speed and radius, or none when no finite
 * figure results.
 */
#include "trial_mass_rule.h"

#include <cmath>
#include <numbers>

namespace rotekar::advice {

std::optional<double> SuggestedTrialMassGrams(double rotorMassKg, double speedRpm,
                                              double radiusMm) {
    const auto usable = [](double x) { return std::isfinite(x) && x > 0.0; };
    if (!usable(rotorMassKg) || !usable(speedRpm) || !usable(radiusMm))
        return std::nullopt;
    const double omega = std::numbers::pi * speedRpm / 30.0;
    const double radiusM = radiusMm / 1000.0;
    // For 100 kg at 3000 rpm and 100 mm: 98.1 N / (0.1 · 98696) · 1000 is about 9.94 g.
    const double grams =
        TrialForceShare * rotorMassKg * StandardGravity / (radiusM * omega * omega) * 1000.0;
    // Usable inputs can still overflow, as when a tiny speed makes ω² underflow to 0.
    if (!std::isfinite(grams))
        return std::nullopt;
    return grams;
}

} // namespace rotekar::advice
