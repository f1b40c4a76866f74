// What the engineer tells the advice about the job: the instrument's accuracy, how well a
// run repeats, the trial weight in grams, the rotor's positions for weights and the grams a
// weight comes in.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "reading_position.h"

namespace rotekar::advice {

// How far one reading may be off: its amplitude by a percentage of itself, its phase by
// degrees either way.
struct Accuracy {
    double amplitudePercent = 5.0;
    double phaseDegrees = 5.0;
};

// How far a whole run may differ from the same run repeated (speed, temperature, seating):
// every reading of the run by the same factor, in the units of Accuracy. Off by default:
// only repeating run 1 on the machine tells its size.
inline constexpr Accuracy NoRepeatabilityError{0.0, 0.0};

struct AdviceSettings {
    Accuracy accuracy;
    Accuracy repeatability = NoRepeatabilityError;
    // The trial weight's mass per plane in grams; none: masses stay in percent of it.
    std::optional<std::array<double, PlaneCount>> trialGrams;
    // Equally spaced places for weights (holes, blades), at least 3; position 0 is where the
    // trial weight sat, the others follow in the sense of the result angle.
    std::optional<int> positions;
    // Fitted masses are rounded to whole multiples of this many grams; needs trialGrams.
    std::optional<double> weightStep;
};

inline constexpr int MinimumPositions = 3;
// An amplitude error of 100 % or more would let a reading vanish or turn over.
inline constexpr double AmplitudeAccuracyLimitPercent = 100.0;
inline constexpr double PhaseAccuracyLimitDegrees = 180.0;

// A description of the first thing wrong with the settings, or none.
std::optional<std::string> CheckSettings(const AdviceSettings& settings);

// The unit masses are shown in: grams per percent of plane `plane`'s (0-2) trial weight
// with a trial mass, else 1 (masses stay in percent of the trial weight).
double MassPerPercent(const AdviceSettings& settings, int plane);

// The one-reading error both sources allow together: amplitude factors multiply, phase
// shifts add (at most half a turn).
Accuracy CombinedAccuracy(const AdviceSettings& settings);

// ε: the largest |true − read| / |read| of one reading within `accuracy` (A %, B°), under
// either reading of "±A %, ±B°":
//   (i)  the true value within the accuracy of the reading:  true = read·(1 + a)·e^(ib);
//   (ii) the reading within the accuracy of the true value:  read = true·(1 + a)·e^(ib),
// |a| ≤ A, |b| ≤ B. Both put |true − read| / |read| = |s·e^(±ib) − 1|, with s in
// [1 − A, 1 + A] for (i) and in [1 / (1 + A), 1 / (1 − A)] for (ii), and
//   f(s, b) = |s·e^(ib) − 1|² = s² − 2s·cos b + 1.
// For s > 0, f grows with |b| (up to 180°): |b| = B. For fixed b, f is a parabola in s with
// its least value at s = cos b ≤ 1, so the largest is at an end of the range, and
//   f(hi) − f(lo) = (hi − lo)·(hi + lo − 2 cos b) ≥ 0,
// since hi + lo = 2 for (i) and 2 / (1 − A²) ≥ 2 for (ii): the upper end, s = 1 + A for (i),
// s = 1 / (1 − A) for (ii). As (1 − A)(1 + A) ≤ 1, 1 / (1 − A) ≥ 1 + A ≥ 1 ≥ cos B, where f
// grows with s: (ii)'s corner is the farther, equal to (i)'s only at A = 0, so
//   ε = |e^(iB) / (1 − A) − 1|
// bounds |true − read| / |read| under both, and the bounds built on |δV| ≤ ε·|V| (V as read)
// hold under both. (The bounds' equations are homogeneous in each sensor's readings, and
// a' with 1 + a' = (1 − A²) / (1 + a) runs over [−A, A] as a does, so (ii)'s true sheets are
// (i)'s, with b' = −b, scaled by 1 / (1 − A²), and give the same solutions: (i)'s smaller ε
// would do for them too; the larger one is kept so that ε also holds for one reading on its
// own.) A is a fraction here. Infinite for A ≥ 1 (possible after CombinedAccuracy): under
// (ii) the true value may then be any multiple of the reading.
double ReadingRelativeError(const Accuracy& accuracy);

} // namespace rotekar::advice
