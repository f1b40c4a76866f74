// Settings the advice refuses, and the reading error the accuracy stands for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>

#include "advice_settings.h"
#include "polar.h"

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
    {"OnePositionADegree", With([](AdviceSettings& s) { s.positions = 360; }), true},
    {"MorePositionsThanDegrees", With([](AdviceSettings& s) { s.positions = 361; }), false},
    {"BillionPositions", With([](AdviceSettings& s) { s.positions = 1000000000; }), false},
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
    EXPECT_EQ(*positions, "the number of positions must be from 3 to 360");
    const std::optional<std::string> many =
        CheckSettings(With([](AdviceSettings& s) { s.positions = MaximumPositions + 1; }));
    ASSERT_TRUE(many);
    EXPECT_EQ(*many, "the number of positions must be from 3 to 360");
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

struct ErrorCase {
    const char* name;
    Accuracy accuracy;
    double expected; // |(1 + A)·e^(iB) − 1|, worked out by hand
};

const ErrorCase kErrorCases[] = {
    {"None", {0.0, 0.0}, 0.0},
    // √(1.05² − 2·1.05·cos 5° + 1); the reading around the true value, |e^(i5°) / 0.95 − 1|,
    // would give 0.10383.
    {"FiveAndFive", {5.0, 5.0}, 0.10242623690897949},
    {"AmplitudeOnly", {10.0, 0.0}, 0.1},
    {"TwentyPercent", {20.0, 0.0}, 0.2},
    // 2·sin 5°: without an amplitude error both readings of the accuracy agree.
    {"PhaseOnly", {0.0, 10.0}, 2.0 * std::sin(5.0 / DegreesPerRadian)},
    // 1.1 at 10°: (1.0833, 0.1910) − 1 → 0.20838, against 0.21472 for 1 / 0.9 at 10°.
    {"TenAndTen", {10.0, 10.0}, 0.20838172514196696},
    // Half a turn: the true value may point the other way, 1.05 + 1.
    {"HalfATurn", {5.0, 180.0}, 2.05},
    // Under the reading around the true value any multiple of the reading could be true.
    {"AHundredPercent", {100.0, 0.0}, INFINITY},
    {"BeyondAHundredPercent", {150.0, 5.0}, INFINITY},
};

TEST(ReadingErrorTest, IsTheFarthestCornerAroundTheReading) {
    for (const ErrorCase& c : kErrorCases) {
        if (std::isinf(c.expected))
            EXPECT_TRUE(std::isinf(ReadingRelativeError(c.accuracy))) << c.name;
        else
            EXPECT_NEAR(ReadingRelativeError(c.accuracy), c.expected, 1e-15) << c.name;
    }
}

// Every factor the accuracy allows, on a grid that holds the corners. Around the reading
// (true = read·f) none is farther than ε and one is at ε. Around the true value
// (true = read / f) one reading may be farther, but each 1 / f is a factor around the reading,
// within the accuracy and so within ε, times the one common 1 / (1 − A²): what the bounds,
// homogeneous of degree 0 in the readings, need.
TEST(ReadingErrorTest, CoversTheReadingAroundTheTrueValueUpToOneCommonFactor) {
    for (const ErrorCase& c : kErrorCases) {
        if (std::isinf(c.expected))
            continue;
        const double epsilon = ReadingRelativeError(c.accuracy);
        const double amplitude = c.accuracy.amplitudePercent / 100.0;
        const double common = 1.0 / (1.0 - amplitude * amplitude);
        double farthestAroundTheReading = 0.0;
        double farthestAroundTheTruth = 0.0;
        constexpr int Steps = 40;
        for (int i = 0; i <= Steps; ++i) {
            for (int j = 0; j <= Steps; ++j) {
                const double a = amplitude * (2.0 * i / Steps - 1.0);
                const double b =
                    c.accuracy.phaseDegrees / DegreesPerRadian * (2.0 * j / Steps - 1.0);
                const std::complex<double> factor = std::polar(1.0 + a, b);
                farthestAroundTheReading =
                    std::max(farthestAroundTheReading, std::abs(factor - 1.0));
                const std::complex<double> inverse = 1.0 / factor;
                farthestAroundTheTruth = std::max(farthestAroundTheTruth, std::abs(inverse - 1.0));
                // 1 / f = common·(1 + a')·e^(−ib) with |a'| ≤ A, so |1 / f / common − 1| ≤ ε.
                const std::complex<double> mapped = inverse / common;
                const double aPrime = (1.0 - amplitude * amplitude) / (1.0 + a) - 1.0;
                EXPECT_LE(std::fabs(aPrime), amplitude * (1.0 + 1e-12) + 1e-15) << c.name;
                EXPECT_NEAR(std::abs(mapped - std::polar(1.0 + aPrime, -b)), 0.0, 1e-12) << c.name;
                EXPECT_LE(std::abs(mapped - 1.0), epsilon * (1.0 + 1e-12) + 1e-15) << c.name;
            }
        }
        EXPECT_NEAR(farthestAroundTheReading, epsilon, 1e-14 * std::max(1.0, epsilon)) << c.name;
        // One reading on its own around the true value: farther once there is an amplitude
        // error, so ε must not be taken as that reading's error.
        if (amplitude > 0.0)
            EXPECT_GT(farthestAroundTheTruth, epsilon) << c.name;
        else
            EXPECT_NEAR(farthestAroundTheTruth, epsilon, 1e-15) << c.name;
    }
}

} // namespace
} // namespace rotekar::advice
