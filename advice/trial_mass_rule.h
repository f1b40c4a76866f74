// The trial weight to start a job with, by the manual's rule: a weight whose centrifugal force
// is about a tenth of the rotor's weight on its bearings, m = 0.1 · M · g / (r · ω²),
// ω = π · n / 30. A start, not a judgement: the trial run's response says whether it was
// enough (trial_response.h).
#pragma once

#include <optional>

namespace rotekar::advice {

inline constexpr double TrialForceShare = 0.1;  // of the rotor's weight
inline constexpr double StandardGravity = 9.81; // m/s², as the manual writes it

// Grams, for a rotor of `rotorMassKg` turning at `speedRpm` with the weight at `radiusMm`;
// none unless all three are finite and above 0.
std::optional<double> SuggestedTrialMassGrams(double rotorMassKg, double speedRpm, double radiusMm);

} // namespace rotekar::advice
