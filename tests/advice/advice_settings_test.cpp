// Settings the advice refuses, and the reading error the accuracy stands for.
#include <gtest/gtest.h>

#include "advice_settings.h"
#include "correction_bound.h"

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
    {"RepeatabilityOfAHundredPercent",
     With([](AdviceSettings& s) { s.repeatability.amplitudePercent = 100.0; }), false},
    {"NegativeRepeatabilityPhase",
     With([](AdviceSettings& s) { s.repeatability.phaseDegrees = -1.0; }), false},
    {"Repeatability", With([](AdviceSettings& s) {
         s.repeatability = {10.0, 10.0};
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

// The refusals name the limits the constants hold.
TEST(AdviceSettingsTest, NamesTheLimitsOfItsConstants) {
    const std::optional<std::string> amplitude =
        CheckSettings(With([](AdviceSettings& s) { s.accuracy.amplitudePercent = 100.0; }));
    ASSERT_TRUE(amplitude);
    EXPECT_EQ(*amplitude, "the amplitude accuracy must be at least 0 % and below 100 %");
    const std::optional<std::string> phase =
        CheckSettings(With([](AdviceSettings& s) { s.repeatability.phaseDegrees = 181.0; }));
    ASSERT_TRUE(phase);
    EXPECT_EQ(*phase, "the phase repeatability must be from 0 to 180 degrees");
    const std::optional<std::string> positions =
        CheckSettings(With([](AdviceSettings& s) { s.positions = 1; }));
    ASSERT_TRUE(positions);
    EXPECT_EQ(*positions, "the number of positions must be at least 3");
}

struct CombinedCase {
    const char* name;
    Accuracy accuracy;
    Accuracy repeatability;
    Accuracy expected;
};

const CombinedCase kCombinedCases[] = {
    {"NoRepeatabilityError", {5.0, 5.0}, {0.0, 0.0}, {5.0, 5.0}},
    // 1.05 · 1.10 = 1.155.
    {"FactorsMultiplyShiftsAdd", {5.0, 5.0}, {10.0, 8.0}, {15.5, 13.0}},
    {"AtMostHalfATurn", {5.0, 120.0}, {5.0, 120.0}, {10.25, 180.0}},
};

TEST(CombinedAccuracyTest, JoinsReadingAndRunErrors) {
    for (const CombinedCase& c : kCombinedCases) {
        AdviceSettings settings;
        settings.accuracy = c.accuracy;
        settings.repeatability = c.repeatability;
        const Accuracy combined = CombinedAccuracy(settings);
        EXPECT_NEAR(combined.amplitudePercent, c.expected.amplitudePercent, 1e-12) << c.name;
        EXPECT_DOUBLE_EQ(combined.phaseDegrees, c.expected.phaseDegrees) << c.name;
    }
}

TEST(ReadingErrorTest, IsTheFarthestCornerOfTheAccuracy) {
    // |1.05·e^(i·5°) − 1|
    EXPECT_NEAR(ReadingRelativeError({5.0, 5.0}), 0.10242623690898045, 1e-15);
    EXPECT_DOUBLE_EQ(ReadingRelativeError({10.0, 0.0}), 0.10000000000000009);
    EXPECT_DOUBLE_EQ(ReadingRelativeError({0.0, 0.0}), 0.0);
}

} // namespace
} // namespace rotekar::advice
