// Rounding the pieces together: the least largest residual over the planes, never more than
// rounding each piece to its own nearest step leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "job_advice.h"
#include "residual.h"
#include "synthetic_job.h"
#include "weight_rounding.h"

namespace rotekar::advice {
namespace {

using test::BuildJob;

// The default sheet with a 20 g trial weight, 8 positions, 0.5 g: each piece to its own
// nearest half gram leaves 4.02 / 1.32 / 3.03 % of run 1 (8 + 2, 23.5 + 2.5, 14 + 15 g); the
// joint choice 8 + 1.5, 23.5 + 2.5, 13.5 + 15 g leaves (numpy) 1.29 / 1.06 / 2.75 %.
TEST(RoundJointlyTest, DefaultSheetLeavesTheLeastResidual) {
    JobOutcome outcome;
    const BalancingJob job = test::DefaultSheetJob(outcome);
    AdviceSettings settings;
    settings.trialGrams = std::array<double, PlaneCount>{20.0, 20.0, 20.0};
    settings.positions = 8;
    settings.weightStep = 0.5;
    const auto advice = AdviseJob(job, outcome, settings);
    // All three optionals are read below, so the test stops here if one is empty.
    ASSERT_TRUE(advice && advice->residual && advice->weights);
    // The rounding is judged by the largest of these, plane 3's 2.75 %, against plane 1's 4.02 %
    // when each piece goes to its own nearest step.
    const std::array<double, PlaneCount> expected{1.2927392798, 1.0626415654, 2.7490075160};
    for (int d = 0; d < PlaneCount; ++d) {
        ASSERT_TRUE((*advice->residual)[d].percentOfRunOne);
        EXPECT_NEAR(*(*advice->residual)[d].percentOfRunOne, expected[d], 1e-8)
            << "plane " << d + 1;
    }
    // Grams per plane, in the order of the fitted pieces. Two differ from the nearest half gram:
    // 1.5 instead of 2 at plane 1 and 13.5 instead of 14 at plane 3.
    const std::array<std::array<double, 2>, PlaneCount> masses{
        {{8.0, 1.5}, {23.5, 2.5}, {13.5, 15.0}}};
    for (int k = 0; k < PlaneCount; ++k) {
        ASSERT_EQ((*advice->weights)[k].fitted.size(), 2u);
        for (int j = 0; j < 2; ++j)
            EXPECT_DOUBLE_EQ((*advice->weights)[k].fitted[j].mass, masses[k][j]);
    }
}

// trialGrams applies to all three planes and step is in grams. Without positions a weight stays
// whole at its own angle; with them it may be split into two pieces, which gives the rounding more
// combinations to choose from.
struct RoundingCase {
    const char* name;
    test::SyntheticJob job;
    double trialGrams;
    std::optional<int> positions;
    double step;
};

void PrintTo(const RoundingCase& c, std::ostream* os) {
    *os << c.name;
}

const RoundingCase kRoundingCases[] = {
    {"WellSeparatedWhole", test::WellSeparated, 10.0, std::nullopt, 5.0},
    {"WellSeparatedSplit", test::WellSeparated, 10.0, 8, 1.0},
    {"NearlyDependentSplit", test::NearlyDependent, 50.0, 12, 2.0},
    {"WeakTrialWhole", test::WeakTrial, 20.0, std::nullopt, 1.0},
    {"WeakTrialSplit", test::WeakTrial, 20.0, 6, 0.5},
};

// The figure the two roundings are compared by: 4.02, 1.32 and 3.03 % give 4.02. Each plane must
// have a percentage, since the optional is read without a check.
double LargestShare(const std::array<PlaneResidual, PlaneCount>& residual) {
    double largest = 0.0;
    for (const PlaneResidual& r : residual)
        largest = std::max(largest, *r.percentOfRunOne);
    return largest;
}

class RoundingTest : public ::testing::TestWithParam<RoundingCase> {};

// Rounds the same weights twice, piece by piece here and jointly by RoundJointly, then predicts
// both residuals from the same table and sheet.
TEST_P(RoundingTest, NeverLeavesMoreThanEachPieceToItsNearestStep) {
    const RoundingCase& c = GetParam();
    BalancingJob job = BuildJob(c.job);
    const JobOutcome outcome = job.CalculateCorrection(",");
    ASSERT_EQ(outcome.status, JobStatus::Results);
    AdviceSettings settings;
    settings.trialGrams = std::array<double, PlaneCount>{c.trialGrams, c.trialGrams, c.trialGrams};
    settings.positions = c.positions;

    // The reference is fitted before a step is set and rounded by hand: with a step of 5 g, 12.4 g
    // becomes round(2.48)·5 = 10 g. A piece below half a step stays in the list with mass 0.
    std::array<PlaneWeights, PlaneCount> nearest = FitWeights(outcome.result, settings);
    for (PlaneWeights& w : nearest) {
        for (FittedWeight& f : w.fitted)
            f.mass = std::round(f.mass / c.step) * c.step;
    }
    settings.weightStep = c.step;
    std::array<PlaneWeights, PlaneCount> joint = FitWeights(outcome.result, settings);
    // Works in place and takes the step from settings, so weightStep has to be set before this
    // call.
    RoundJointly(joint, job.influence, job.sheet, settings);

    for (const PlaneWeights& w : joint) {
        for (const FittedWeight& f : w.fitted) {
            // A piece rounded to nothing must be gone from the list, not left there with mass 0.
            EXPECT_GT(f.mass, 0.0);
            // std::remainder measures to the nearest multiple on either side, so a mass a rounding
            // below a step gives nearly 0, where fmod would give nearly a whole step.
            EXPECT_NEAR(std::remainder(f.mass, c.step), 0.0, 1e-9 * c.step);
        }
    }
    // Where the joint choice equals the nearest one, the two sums may still differ by rounding;
    // the small margin allows for that.
    EXPECT_LE(LargestShare(PredictResidual(job.influence, job.sheet, joint, settings)),
              LargestShare(PredictResidual(job.influence, job.sheet, nearest, settings)) + 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Jobs, RoundingTest, ::testing::ValuesIn(kRoundingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A piece below half a step is dropped, not rounded up to a whole step.
TEST(RoundJointlyTest, DropsPiecesBelowHalfAStep) {
    BalancingJob job = BuildJob(test::WellSeparated);
    const JobOutcome outcome = job.CalculateCorrection(",");
    AdviceSettings settings;
    // With 1 g trial weights, a result of 100 % is exactly 1 g.
    settings.trialGrams = std::array<double, PlaneCount>{1.0, 1.0, 1.0};
    settings.weightStep = 1.0; // the weights are 0.33, 0.3 and 0.625 g
    std::array<PlaneWeights, PlaneCount> weights = FitWeights(outcome.result, settings);
    RoundJointly(weights, job.influence, job.sheet, settings);
    EXPECT_TRUE(weights[0].fitted.empty());
    EXPECT_TRUE(weights[1].fitted.empty());
    // 0.625 g is over half a step and is kept: 1 g is 0.375 g too much, while dropping it would
    // leave 0.625 g missing.
    ASSERT_EQ(weights[2].fitted.size(), 1u);
    EXPECT_DOUBLE_EQ(weights[2].fitted[0].mass, 1.0);
}

} // namespace
} // namespace rotekar::advice
