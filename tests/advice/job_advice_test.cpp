// The advice on synthetic jobs whose answer is known: the condition number, the flags, the
// width of the seeded spread, and a residual of 0 for the exact weights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "job_advice.h"
#include "synthetic_job.h"

namespace rotekar::advice {
namespace {

using test::BuildJob;
using test::SyntheticJob;

struct JobCase {
    const char* name;
    SyntheticJob job;
    double conditionNumber; // numpy: largest over smallest singular value
    double firstOrderBound; // numpy: κ·(ε‖E‖_F/σ_max + ε), ε = |1.05·e^(i·5°) − 1|
    bool singularityNotExcluded;
    std::array<bool, PlaneCount> weak;
    // The widest 90 % angle arc of the three planes lies between these half-widths.
    double widestHalfWidthAbove;
    double widestHalfWidthBelow;
};

void PrintTo(const JobCase& c, std::ostream* os) {
    *os << c.name;
}

const JobCase kJobCases[] = {
    {"WellSeparated",
     test::WellSeparated,
     1.5,
     0.58325613822505873,
     false,
     {false, false, false},
     1.0,
     12.0},
    {"NearlyDependent",
     test::NearlyDependent,
     204.37798200510466,
     89.234620548202699,
     true,
     {false, false, false},
     90.0,
     180.0},
    {"WeakTrial",
     test::WeakTrial,
     8.1694646598212994,
     7.1969374870704499,
     true,
     {false, true, false},
     30.0,
     180.0},
};

class JobAdviceTest : public ::testing::TestWithParam<JobCase> {
  protected:
    JobAdvice Advise(const AdviceSettings& settings = {}) {
        job_ = BuildJob(GetParam().job);
        const JobOutcome outcome = job_.CalculateCorrection(",");
        EXPECT_EQ(outcome.status, JobStatus::Results);
        const std::optional<JobAdvice> advice = AdviseJob(job_, outcome, settings);
        EXPECT_TRUE(advice.has_value());
        return advice.value_or(JobAdvice{});
    }
    BalancingJob job_;
};

TEST_P(JobAdviceTest, ConditionNumberMatchesTheSingularValues) {
    const JobAdvice advice = Advise();
    ASSERT_TRUE(advice.separation && advice.separation->conditionNumber);
    EXPECT_NEAR(*advice.separation->conditionNumber, GetParam().conditionNumber,
                1e-9 * GetParam().conditionNumber);
    ASSERT_TRUE(advice.separation->firstOrderBound);
    EXPECT_NEAR(*advice.separation->firstOrderBound, GetParam().firstOrderBound,
                1e-9 * GetParam().firstOrderBound);
    EXPECT_EQ(advice.separation->singularityNotExcluded, GetParam().singularityNotExcluded);
}

TEST_P(JobAdviceTest, FlagsTheWeakTrialRuns) {
    const JobAdvice advice = Advise();
    for (int p = 0; p < PlaneCount; ++p)
        EXPECT_EQ(advice.trialRuns[p].weak, GetParam().weak[p]) << "trial run " << p + 2;
}

TEST_P(JobAdviceTest, SpreadIsAsWideAsTheSeparationSays) {
    const JobAdvice advice = Advise();
    ASSERT_TRUE(advice.uncertainty);
    double widest = 0.0;
    for (const PlaneSpread& spread : advice.uncertainty->planes) {
        ASSERT_TRUE(spread.angle && spread.massLow && spread.massHigh);
        widest = std::max(widest, spread.angle->halfWidth);
    }
    EXPECT_GT(widest, GetParam().widestHalfWidthAbove);
    EXPECT_LT(widest, GetParam().widestHalfWidthBelow);
}

TEST_P(JobAdviceTest, ExactWeightsLeaveNoVibration) {
    const JobAdvice advice = Advise();
    ASSERT_TRUE(advice.residual);
    for (int d = 0; d < PlaneCount; ++d) {
        const double runOne = GetParam().job.runOne[d].amplitude;
        EXPECT_LT((*advice.residual)[d].amplitude, 1e-12 * runOne) << "plane " << d + 1;
        EXPECT_FALSE((*advice.residual)[d].phaseDegrees.has_value());
    }
}

TEST_P(JobAdviceTest, SeededSpreadRepeatsItself) {
    const JobAdvice first = Advise();
    const JobAdvice second = Advise();
    const Uncertainty other = SampleUncertainty(job_, Accuracy{}, UncertaintySeed + 1);
    ASSERT_TRUE(first.uncertainty && second.uncertainty);
    for (int p = 0; p < PlaneCount; ++p) {
        const PlaneSpread& a = first.uncertainty->planes[p];
        const PlaneSpread& b = second.uncertainty->planes[p];
        EXPECT_EQ(a.massLow, b.massLow);
        EXPECT_EQ(a.massHigh, b.massHigh);
        EXPECT_EQ(a.angle->from, b.angle->from);
        EXPECT_EQ(a.angle->to, b.angle->to);
        EXPECT_NE(a.massLow, other.planes[p].massLow);
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, JobAdviceTest, ::testing::ValuesIn(kJobCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With a 10 g trial weight the exact weights are 3.33 g at 190°, 3 g at 140° and 6.25 g at
// 330°; rounded to 5 g each, the diagonal table leaves V(1, d) + T(d, d)·F(d):
// 2∠30 + 3∠210 = 1∠210, 1.5∠200 + 2.5∠20 = 1∠20, 2.5∠100 + 2∠280 = 0.5∠100.
TEST(RoundedWeightsTest, LeaveTheVibrationOfTheirRounding) {
    BalancingJob job = BuildJob(test::WellSeparated);
    const JobOutcome outcome = job.CalculateCorrection(",");
    AdviceSettings settings;
    settings.trialGrams = std::array<double, PlaneCount>{10.0, 10.0, 10.0};
    settings.weightStep = 5.0;
    const auto advice = AdviseJob(job, outcome, settings);
    ASSERT_TRUE(advice && advice->residual);
    const std::array<PlaneResidual, PlaneCount> expected{
        {{1.0, 210.0, 50.0}, {1.0, 20.0, 100.0 / 1.5}, {0.5, 100.0, 20.0}}};
    for (int d = 0; d < PlaneCount; ++d) {
        const PlaneResidual& r = (*advice->residual)[d];
        EXPECT_NEAR(r.amplitude, expected[d].amplitude, 1e-12) << "plane " << d + 1;
        ASSERT_TRUE(r.phaseDegrees && r.percentOfRunOne);
        EXPECT_NEAR(*r.phaseDegrees, *expected[d].phaseDegrees, 1e-9) << "plane " << d + 1;
        EXPECT_NEAR(*r.percentOfRunOne, *expected[d].percentOfRunOne, 1e-9) << "plane " << d + 1;
    }
}

struct SingularCase {
    const char* name;
    SyntheticJob job;
    std::vector<int> unchangedRuns;
    std::vector<int> unchangedPlanes;
};

void PrintTo(const SingularCase& c, std::ostream* os) {
    *os << c.name;
}

const SingularCase kSingularCases[] = {
    {"TrialRunThreeChangedNothing",
     {{{{3, 0}, {2, 90}, {4, 180}}},
      {{{{{5, 0}, {0, 0}, {2, 60}}},
        {{{1, 100}, {0, 0}, {4, 30}}},
        {{{2, 270}, {0, 0}, {3, 200}}}}}},
     {3},
     {}},
    {"PlaneTwoNeverChanged",
     {{{{3, 0}, {2, 90}, {4, 180}}},
      {{{{{5, 0}, {1, 30}, {2, 60}}},
        {{{0, 0}, {0, 0}, {0, 0}}},
        {{{2, 270}, {1, 45}, {3, 200}}}}}},
     {},
     {2}},
};

class SingularTableTest : public ::testing::TestWithParam<SingularCase> {};

TEST_P(SingularTableTest, NamesWhatMadeTheTableSingular) {
    BalancingJob job = BuildJob(GetParam().job);
    const JobOutcome outcome = job.CalculateCorrection(",");
    ASSERT_EQ(outcome.status, JobStatus::ZeroDeterminant);
    const auto advice = AdviseJob(job, outcome, {});
    ASSERT_TRUE(advice && advice->singular && advice->separation);
    EXPECT_EQ(advice->singular->unchangedRuns, GetParam().unchangedRuns);
    EXPECT_EQ(advice->singular->unchangedPlanes, GetParam().unchangedPlanes);
    EXPECT_FALSE(advice->separation->conditionNumber.has_value());
    EXPECT_FALSE(advice->uncertainty.has_value());
    EXPECT_FALSE(advice->weights.has_value());
}

INSTANTIATE_TEST_SUITE_P(Tables, SingularTableTest, ::testing::ValuesIn(kSingularCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JobAdviceOutcomeTest, RefusedReadingsLeaveNothingToJudge) {
    BalancingJob job;
    JobOutcome refused;
    refused.status = JobStatus::Refused;
    EXPECT_FALSE(AdviseJob(job, refused, {}).has_value());
}

TEST(JobAdviceOutcomeTest, NearlyDependentRunsAreTheWeakCombination) {
    BalancingJob job = BuildJob(test::NearlyDependent);
    const auto advice = AdviseJob(job, job.CalculateCorrection(","), {});
    ASSERT_TRUE(advice && advice->separation);
    std::vector<int> runs;
    for (const int column : DominantEntries(advice->separation->runShares))
        runs.push_back(column + 1);
    EXPECT_EQ(runs, (std::vector<int>{3, 4}));
}

} // namespace
} // namespace rotekar::advice
