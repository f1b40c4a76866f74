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

} // namespace rotekar::advice
