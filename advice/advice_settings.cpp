#include "advice_settings.h"

#include <cmath>

namespace rotekar::advice {

std::optional<std::string> CheckSettings(const AdviceSettings& settings) {
    const Accuracy& accuracy = settings.accuracy;
    if (!(accuracy.amplitudePercent >= 0.0 &&
          accuracy.amplitudePercent < AmplitudeAccuracyLimitPercent))
        return std::string("the amplitude accuracy must be at least 0 % and below 100 %");
    if (!(accuracy.phaseDegrees >= 0.0 && accuracy.phaseDegrees <= PhaseAccuracyLimitDegrees))
        return std::string("the phase accuracy must be from 0 to 180 degrees");
    if (settings.trialGrams) {
        for (const double grams : *settings.trialGrams) {
            if (!(std::isfinite(grams) && grams > 0.0))
                return std::string("a trial mass must be a positive number of grams");
        }
    }
    if (settings.positions && *settings.positions < MinimumPositions)
        return std::string("the number of positions must be at least 3");
    if (settings.weightStep) {
        if (!(std::isfinite(*settings.weightStep) && *settings.weightStep > 0.0))
            return std::string("the weight step must be a positive number of grams");
        if (!settings.trialGrams)
            return std::string("the weight step is in grams and needs the trial mass");
    }
    return std::nullopt;
}

} // namespace rotekar::advice
