// Splitting a weight onto the rotor's positions, leaving out what would print as 0, and
// the grams of a plane.
#include <gtest/gtest.h>

#include <vector>

#include "weight_fitting.h"

namespace rotekar::advice {
namespace {

struct SplitCase {
    const char* name;
    double mass;
    double angle;
    int positions;
    std::vector<FittedWeight> expected;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

const SplitCase kSplitCases[] = {
    {"ExactlyOnAPositionStaysWhole", 10.0, 90.0, 4, {{1, 90.0, 10.0}}},
    {"OnPositionZero", 7.5, 0.0, 6, {{0, 0.0, 7.5}}},
    {"FullCircleIsPositionZero", 7.5, 360.0, 6, {{0, 0.0, 7.5}}},
    {"HalfwayGivesTwoEqualParts",
     10.0,
     45.0,
     4,
     {{0, 0.0, 7.0710678118654755}, {1, 90.0, 7.0710678118654755}}},
    // 10·sin 50° / sin 60° at 300°, 10·sin 10° / sin 60° at 0°.
    {"AcrossZero", 10.0, 310.0, 6, {{5, 300.0, 8.84551930891918}, {0, 0.0, 2.0051164424058037}}},
    // 3 positions, 120° apart: 6·sin 90° / sin 120° and 6·sin 30° / sin 120°.
    {"ThreePositions",
     6.0,
     30.0,
     3,
     {{0, 0.0, 6.9282032302755088}, {1, 120.0, 3.4641016151377544}}},
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, FollowsTheVectorRule) {
    const SplitCase& c = GetParam();
    const std::vector<FittedWeight> pieces = SplitToPositions(c.mass, c.angle, c.positions);
    ASSERT_EQ(pieces.size(), c.expected.size());
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        EXPECT_EQ(pieces[k].position, c.expected[k].position);
        EXPECT_DOUBLE_EQ(pieces[k].angleDegrees, c.expected[k].angleDegrees);
        EXPECT_NEAR(pieces[k].mass, c.expected[k].mass, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Splits, SplitTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A piece that would print as 0,00 is not a weight to fit: an angle a rounding away from a
// position gives a second piece of about 1e-14.
struct SmallPieceCase {
    const char* name;
    double mass;
    double angle;
    int positions;
    std::vector<FittedWeight> expected;
};

const SmallPieceCase kSmallPieceCases[] = {
    {"JustBelowAPosition", 10.0, 29.999999999999943, 12, {{1, 30.0, 10.0}}},
    {"JustAfterAPosition", 10.0, 30.000000000000057, 12, {{1, 30.0, 10.0}}},
    // 10·sin 0.01°/sin 30° = 0.0035 at 0° would print as 0,00; 10·sin 29.99°/sin 30° at 30°.
    {"SmallShare", 10.0, 29.99, 12, {{1, 30.0, 9.996976848766248}}},
};

TEST(FitWeightsTest, LeavesOutPiecesThatWouldPrintAsZero) {
    for (const SmallPieceCase& c : kSmallPieceCases) {
        CorrectionResult result;
        result.mass = {c.mass, c.mass, c.mass};
        result.angle = {c.angle, c.angle, c.angle};
        AdviceSettings settings;
        settings.positions = c.positions;
        const auto weights = FitWeights(result, settings);
        for (const FittedWeight& f : weights[0].fitted)
            EXPECT_GE(f.mass, SmallestShownMass) << c.name;
        ASSERT_EQ(weights[0].fitted.size(), c.expected.size()) << c.name;
        EXPECT_EQ(weights[0].fitted[0].position, c.expected[0].position) << c.name;
        EXPECT_NEAR(weights[0].fitted[0].mass, c.expected[0].mass, 1e-9) << c.name;
    }
}

TEST(FitWeightsTest, FlagsCorrectionsBeyondWhatTheTrialRunsMeasured) {
    CorrectionResult result;
    result.mass = {299.0, 301.0, 1000.0};
    result.angle = {10.0, 20.0, 30.0};
    const auto weights = FitWeights(result, AdviceSettings{});
    EXPECT_FALSE(weights[0].extrapolated);
    EXPECT_TRUE(weights[1].extrapolated);
    EXPECT_TRUE(weights[2].extrapolated);
}

TEST(FitWeightsTest, GramsOnAPositionStayWhole) {
    CorrectionResult result;
    result.mass = {50.0, 0.0, 25.0};
    result.angle = {120.0, 0.0, 200.0};
    result.hasAngle = {true, false, true};
    AdviceSettings settings;
    settings.trialGrams = std::array<double, PlaneCount>{20.0, 20.0, 40.0};
    settings.positions = 3;
    settings.weightStep = 1.0;
    const auto weights = FitWeights(result, settings);

    ASSERT_EQ(weights[0].fitted.size(), 1u);
    EXPECT_EQ(weights[0].fitted[0].position, 1);
    EXPECT_DOUBLE_EQ(weights[0].fitted[0].mass, 10.0);
    EXPECT_DOUBLE_EQ(*weights[0].grams, 10.0);
    // A plane that needs no weight gets none.
    EXPECT_TRUE(weights[1].fitted.empty());
    EXPECT_FALSE(weights[1].angleDegrees.has_value());
    // 10 g at 200° between 120° and 240°: 10·sin 40°/sin 120° = 7.42 g at position 1,
    // 10·sin 80°/sin 120° = 11.37 g at position 2, unrounded until the residual decides.
    ASSERT_EQ(weights[2].fitted.size(), 2u);
    EXPECT_EQ(weights[2].fitted[0].position, 1);
    EXPECT_NEAR(weights[2].fitted[0].mass, 7.42227198968559, 1e-12);
    EXPECT_EQ(weights[2].fitted[1].position, 2);
    EXPECT_NEAR(weights[2].fitted[1].mass, 11.371580426032574, 1e-12);
}

TEST(FitWeightsTest, WithoutGramsMassesStayInPercent) {
    CorrectionResult result;
    result.mass = {46.5, 126.6, 132.4};
    result.angle = {53.4, 183.8, 23.2};
    const auto weights = FitWeights(result, AdviceSettings{});
    for (int p = 0; p < PlaneCount; ++p) {
        EXPECT_FALSE(weights[p].grams.has_value());
        ASSERT_EQ(weights[p].fitted.size(), 1u);
        EXPECT_FALSE(weights[p].fitted[0].position.has_value());
        EXPECT_DOUBLE_EQ(weights[p].fitted[0].mass, result.mass[p]);
        EXPECT_DOUBLE_EQ(weights[p].fitted[0].angleDegrees, result.angle[p]);
    }
}

} // namespace
} // namespace rotekar::advice
