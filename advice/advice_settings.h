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
    // Equally spaced places for weights (holes, blades), from MinimumPositions to
    // MaximumPositions; position 0 is where the trial weight sat, the others follow in the sense
    // of the result angle.
    std::optional<int> positions;
    // Fitted masses are rounded to whole multiples of this many grams; needs trialGrams.
    std::optional<double> weightStep;
};

inline constexpr int MinimumPositions = 3;
// One place a degree: no balancing ring or disc has more holes, and a rotor with more blades
// takes its weights at any angle (no positions). Both programs refuse more, so the splitting
// and the report's drawing of the positions stay small.
inline constexpr int MaximumPositions = 360;
inline constexpr bool PositionsAllowed(long long positions) {
    return positions >= MinimumPositions && positions <= MaximumPositions;
}
// "from 3 to 360", for the messages that refuse a number of positions.
std::string PositionsRangeText();
// An amplitude error of 100 % or more would let a reading vanish or turn over.
inline constexpr double AmplitudeAccuracyLimitPercent = 100.0;
inline constexpr double PhaseAccuracyLimitDegrees = 180.0;

// A description of the first thing wrong with the settings, or none. `inGrams`: the job
// counts its weights in grams without a trial mass (a job of any size), so a weight step
// needs none.
std::optional<std::string> CheckSettings(const AdviceSettings& settings, bool inGrams = false);

// The unit masses are shown in: grams per percent of plane `plane`'s (0-2) trial weight
// with a trial mass, else 1 (masses stay in percent of the trial weight).
double MassPerPercent(const AdviceSettings& settings, int plane);

// The one-reading error both sources allow together: amplitude factors multiply, phase
// shifts add (at most half a turn).
Accuracy CombinedAccuracy(const AdviceSettings& settings);

// ε: the reading error the bounds take, for an accuracy of ±A %, ±B° (A a fraction here).
// "±A %, ±B°" is read two ways, with |a| ≤ A, |b| ≤ B for each reading on its own:
//   (i)  the true value within the accuracy of the reading:  true = read·(1 + a)·e^(ib);
//   (ii) the reading within the accuracy of the true value:  read = true·(1 + a)·e^(ib).
// Under (i), |true − read| / |read| = |(1 + a)·e^(ib) − 1|, whose square
// (1 + a)² − 2(1 + a)·cos b + 1 grows with |b| and, as cos b ≤ 1, is largest at a = +A:
//   ε = |(1 + A)·e^(iB) − 1|.
// Under (ii), true = read / ((1 + a)·e^(ib)) = read·(1 + a')·e^(ib') / (1 − A²) with
// 1 + a' = (1 − A²) / (1 + a) and b' = −b; a' runs over [−A, A] as a does. So every true
// sheet of (ii) is a sheet of (i) times one factor 1 / (1 − A²), the same for every reading.
// A figure homogeneous of degree 0 in the readings (unchanged when all of them scale by one
// factor) therefore takes the same values over (ii)'s true sheets as over (i)'s, and a bound
// on it from ε holds under both. Both bounds printed from ε are such figures: the correction
// bound (the weights solve equations homogeneous in each sensor's readings) and the residual
// bound (C⁻¹·V(check) is unchanged when every reading scales alike), and with them the
// tolerance verdicts. The trial response's change against its error is a ratio of two
// figures that scale alike, and what it guards, the influence against the vibration it
// corrects, is unchanged by the common factor, so it takes the same ε. ε is NOT a bound on one
// reading's |true − read| / |read| under (ii): that is |e^(iB) / (1 − A) − 1|, larger once A > 0
// (10.38 % against 10.24 % at 5 %/5°), and taking it would only loosen the bounds; use ε only for
// figures homogeneous of degree 0. (The diagnosis and the trim spread take the accuracy
// itself, as a model of the reading noise, not ε.) Infinite for A ≥ 1 (possible after
// CombinedAccuracy): under (ii) the true value may then be any multiple of the reading, and
// the factor 1 / (1 − A²) above does not exist.
double ReadingRelativeError(const Accuracy& accuracy);

} // namespace rotekar::advice
