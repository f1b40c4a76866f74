// Settings the advice refuses, and the reading error the accuracy stands for.
#include <gtest/gtest.h>

#include "advice_settings.h"
#include "plane_separation.h"

namespace rotekar::advice {
namespace {

AdviceSettings With(void (*change)(AdviceSettings&)) {
    AdviceSettings settings;
    change(settings);
    return settings;
}

struct SettingsCase {
    const char* name;
    AdviceSettings settings;
    bool accepted;
};

const SettingsCase kSettingsCases[] = {
    {"Defaults", AdviceSettings{}, true},
    {"AmplitudeAccuracyOfAHundredPercent",
     With([](AdviceSettings& s) { s.accuracy.amplitudePercent = 100.0; }), false},
    {"NegativeAmplitudeAccuracy",
     With([](AdviceSettings& s) { s.accuracy.amplitudePercent = -1.0; }), false},
    {"PhaseAccuracyBeyondHalfATurn",
     With([](AdviceSettings& s) { s.accuracy.phaseDegrees = 180.5; }), false},
    {"ZeroAccuracy", With([](AdviceSettings& s) {
         s.accuracy = {0.0, 0.0};
     }),
     true},
    {"TwoPositions", With([](AdviceSettings& s) { s.positions = 2; }), false},
    {"ThreePositions", With([](AdviceSettings& s) { s.positions = 3; }), true},
    {"ZeroTrialMass", With([](AdviceSettings& s) {
         s.trialGrams = std::array<double, 3>{10.0, 0.0, 10.0};
     }),
     false},
    {"WeightStepWithoutTrialMass", With([](AdviceSettings& s) { s.weightStep = 1.0; }), false},
    {"WeightStepWithTrialMass", With([](AdviceSettings& s) {
         s.weightStep = 1.0;
         s.trialGrams = std::array<double, 3>{10.0, 10.0, 10.0};
     }),
     true},
};

TEST(AdviceSettingsTest, RefusesWhatMakesNoSense) {
    for (const SettingsCase& c : kSettingsCases)
        EXPECT_EQ(!CheckSettings(c.settings).has_value(), c.accepted) << c.name;
}

TEST(ReadingErrorTest, IsTheFarthestCornerOfTheAccuracy) {
    // |1.05·e^(i·5°) − 1|
    EXPECT_NEAR(ReadingRelativeError({5.0, 5.0}), 0.10242623690898045, 1e-15);
    EXPECT_DOUBLE_EQ(ReadingRelativeError({10.0, 0.0}), 0.10000000000000009);
    EXPECT_DOUBLE_EQ(ReadingRelativeError({0.0, 0.0}), 0.0);
}

} // namespace
} // namespace rotekar::advice
