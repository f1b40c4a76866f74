#include "advice_settings.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "polar.h"

namespace rotekar::advice {

namespace {

// Limits in the refusal texts come from the constants, so that the two cannot drift apart.
std::string Number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

std::optional<std::string> CheckAccuracy(const Accuracy& accuracy, const char* what) {
    if (!(accuracy.amplitudePercent >= 0.0 &&
          accuracy.amplitudePercent < AmplitudeAccuracyLimitPercent))
        return std::string("the amplitude ") + what + " must be at least 0 % and below " +
               Number(AmplitudeAccuracyLimitPercent) + " %";
    if (!(accuracy.phaseDegrees >= 0.0 && accuracy.phaseDegrees <= PhaseAccuracyLimitDegrees))
        return std::string("the phase ") + what + " must be from 0 to " +
               Number(PhaseAccuracyLimitDegrees) + " degrees";
    return std::nullopt;
}

} // namespace

std::optional<std::string> CheckSettings(const AdviceSettings& settings, bool inGrams) {
    if (auto problem = CheckAccuracy(settings.accuracy, "accuracy"))
        return problem;
    if (auto problem = CheckAccuracy(settings.repeatability, "repeatability"))
        return problem;
    if (settings.trialGrams) {
        for (const double grams : *settings.trialGrams) {
            if (!(std::isfinite(grams) && grams > 0.0))
                return std::string("a trial mass must be a positive number of grams");
        }
    }
    if (settings.positions && !PositionsAllowed(*settings.positions))
        return "the number of positions must be " + PositionsRangeText();
    if (settings.weightStep) {
        if (!(std::isfinite(*settings.weightStep) && *settings.weightStep > 0.0))
            return std::string("the weight step must be a positive number of grams");
        if (!settings.trialGrams && !inGrams)
            return std::string("the weight step is in grams and needs the trial mass");
    }
    return std::nullopt;
}

std::string PositionsRangeText() {
    return "from " + std::to_string(MinimumPositions) + " to " + std::to_string(MaximumPositions);
}

double MassPerPercent(const AdviceSettings& settings, int plane) {
    return settings.trialGrams ? (*settings.trialGrams)[plane] / 100.0 : 1.0;
}

Accuracy CombinedAccuracy(const AdviceSettings& settings) {
    const Accuracy& a = settings.accuracy;
    const Accuracy& r = settings.repeatability;
    const double factor = (1.0 + a.amplitudePercent / 100.0) * (1.0 + r.amplitudePercent / 100.0);
    return {(factor - 1.0) * 100.0,
            std::min(a.phaseDegrees + r.phaseDegrees, PhaseAccuracyLimitDegrees)};
}

double ReadingRelativeError(const Accuracy& accuracy) {
    const double a = accuracy.amplitudePercent / 100.0;
    if (!(a < 1.0))
        return INFINITY;
    const double b = accuracy.phaseDegrees / DegreesPerRadian;
    return std::abs(std::polar(1.0 + a, b) - 1.0);
}

} // namespace rotekar::advice
