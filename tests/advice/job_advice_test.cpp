// The advice on synthetic jobs whose answer is known: the condition number, the flags, the
// width of the seeded spread, and a residual of 0 for the exact weights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "job_advice.h"
#include "synthetic_job.h"

namespace rotekar::advice {
namespace {

using test::BuildJob;
using test::SyntheticJob;

// One known job and what the advice on it must say. Each TEST_P of JobAdviceTest runs once per row
// of kJobCases, so a new row needs figures that hold in all of those tests.
struct JobCase {
    const char* name;
    SyntheticJob job;
    double componentwiseCondition; // numpy: max row sum of |T⁻¹|·|T|
    // Here ε is about 0.102: 1.05·cos 5° − 1 = 0.046 and 1.05·sin 5° = 0.0915, and the root of
    // their summed squares is 0.1024.
    bool boundHolds;               // numpy: ρ(|K⁻¹|·ε|K|) < 1, ε = |1.05·e^(i·5°) − 1|
    // Index p stands for trial run p + 2, since run 1 comes before the trial runs.
    std::array<bool, PlaneCount> weak;
    // A run number, not an index into weak: in WeakTrial the flag at index 1 and redoRun 3 mean
    // the same run. NearlyDependent expects a run to redo although no run is flagged weak.
    std::optional<int> redoRun;
    // The widest 90 % angle arc of the three planes lies between these half-widths.
    double widestHalfWidthAbove;
    double widestHalfWidthBelow;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// JobCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const JobCase& c, std::ostream* os) {
    *os << c.name;
}

// The table of WellSeparated is diagonal, so |T⁻¹|·|T| is the identity and its largest row sum is
// 1. The upper limit of 180 in the other two rows still asks for something: an arc with a
// half-width of 180° would be the whole circle.
const JobCase kJobCases[] = {
    {"WellSeparated",
     test::WellSeparated,
     1.0,
     true,
     {false, false, false},
     std::nullopt,
     1.0,
     12.0},
    {"NearlyDependent",
     test::NearlyDependent,
     244.56016166199345,
     false,
     {false, false, false},
     3,
     90.0,
     180.0},
    {"WeakTrial", test::WeakTrial, 2.219404218335972, false, {false, true, false}, 3, 30.0, 180.0},
};

class JobAdviceTest : public ::testing::TestWithParam<JobCase> {
  protected:
    // Builds the row's job, calculates it and judges the outcome, in that order because AdviseJob
    // takes the outcome as input. The checks are EXPECT and not ASSERT, since ASSERT can only be
    // used in a function returning void; a failure therefore goes on with a default JobAdvice
    // instead of reading an empty optional.
    JobAdvice Advise(const AdviceSettings& settings = {}) {
        job_ = BuildJob(GetParam().job);
        const JobOutcome outcome = job_.CalculateCorrection(",");
        EXPECT_EQ(outcome.status, JobStatus::Results);
        const std::optional<JobAdvice> advice = AdviseJob(job_, outcome, settings);
        EXPECT_TRUE(advice.has_value());
        return advice.value_or(JobAdvice{});
    }
    // Replaced by each call of Advise and kept afterwards, so that a test can sample the same job
    // again with another seed. It has to be read after Advise, not before.
    BalancingJob job_;
};

TEST_P(JobAdviceTest, ConditionAndBoundAsNumpyFindsThem) {
    const JobAdvice advice = Advise();
    ASSERT_TRUE(advice.separation && advice.separation->componentwiseCondition);
    // The tolerance is relative: 1e-9 for a condition number of 1, about 2.4e-7 for 244.56.
    EXPECT_NEAR(*advice.separation->componentwiseCondition, GetParam().componentwiseCondition,
                1e-9 * GetParam().componentwiseCondition);
    // This holds for NearlyDependent too: a large condition number alone must not be reported as
    // dependence.
    EXPECT_FALSE(advice.separation->dependent);
    ASSERT_TRUE(advice.bound);
    EXPECT_EQ(advice.bound->holds, GetParam().boundHolds);
    EXPECT_EQ(advice.redoRun, GetParam().redoRun);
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
    // Both limits are strict and apply to the widest plane alone, so a narrower arc in another
    // plane does not fail the test.
    EXPECT_GT(widest, GetParam().widestHalfWidthAbove);
    EXPECT_LT(widest, GetParam().widestHalfWidthBelow);
}

TEST_P(JobAdviceTest, ExactWeightsLeaveNoVibration) {
    const JobAdvice advice = Advise();
    ASSERT_TRUE(advice.residual);
    for (int d = 0; d < PlaneCount; ++d) {
        const double runOne = GetParam().job.runOne[d].amplitude;
        // Measured against the same plane's run 1, because only rounding error may remain: an
        // amplitude of 2 there allows less than 2e-12.
        EXPECT_LT((*advice.residual)[d].amplitude, 1e-12 * runOne) << "plane " << d + 1;
        // The direction of a remainder this small would be rounding noise, so the advice must give
        // no phase at all.
        EXPECT_FALSE((*advice.residual)[d].phaseDegrees.has_value());
    }
}

TEST_P(JobAdviceTest, SeededSpreadRepeatsItself) {
    const JobAdvice first = Advise();
    const JobAdvice second = Advise();
    // Samples the job that the second Advise left in job_, with the same default settings, so the
    // seed is what differs.
    const Uncertainty other = SampleUncertainty(job_, AdviceSettings{}, UncertaintySeed + 1);
    ASSERT_TRUE(first.uncertainty && second.uncertainty);
    for (int p = 0; p < PlaneCount; ++p) {
        const PlaneSpread& a = first.uncertainty->planes[p];
        const PlaneSpread& b = second.uncertainty->planes[p];
        EXPECT_EQ(a.massLow, b.massLow);
        EXPECT_EQ(a.massHigh, b.massHigh);
        EXPECT_EQ(a.angle->from, b.angle->from);
        EXPECT_EQ(a.angle->to, b.angle->to);
        // Shows that the seed reaches the draws, without which the equalities above would prove
        // little. Two empty optionals compare equal, so this also fails when neither side has a
        // mass.
        EXPECT_NE(a.massLow, other.planes[p].massLow);
    }
}

// The stated precision of a percentile covers what another seed gives: two seeds differ by
// at most the two intervals' half-widths together.
TEST_P(JobAdviceTest, AnotherSeedStaysWithinThePrecision) {
    const JobAdvice advice = Advise();
    const Uncertainty other = SampleUncertainty(job_, AdviceSettings{}, UncertaintySeed + 1);
    ASSERT_TRUE(advice.uncertainty);
    for (int p = 0; p < PlaneCount; ++p) {
        const PlaneSpread& a = advice.uncertainty->planes[p];
        const PlaneSpread& b = other.planes[p];
        ASSERT_TRUE(a.massPrecision && b.massPrecision);
        EXPECT_GT(*a.massPrecision, 0.0);
        // One precision serves both percentiles of a plane. With 0.2 g from one seed and 0.3 g
        // from the other, the low masses may lie 0.5 g apart, and so may the high ones.
        const double allowed = *a.massPrecision + *b.massPrecision;
        EXPECT_LE(std::fabs(*a.massLow - *b.massLow), allowed) << "plane " << p + 1;
        EXPECT_LE(std::fabs(*a.massHigh - *b.massHigh), allowed) << "plane " << p + 1;
    }
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Jobs, JobAdviceTest, ::testing::ValuesIn(kJobCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs that do not repeat move the answer further than the readings alone. (Not on a nearly
// singular table: there the mass is heavy-tailed, and more noise can narrow its percentiles.)
TEST(RepeatabilityTest, WidensTheSpreadOfAWellMeasuredJob) {
    for (const SyntheticJob& s : {test::WellSeparated, test::WeakTrial}) {
        BalancingJob job = BuildJob(s);
        const JobOutcome outcome = job.CalculateCorrection(",");
        AdviceSettings settings;
        const auto plain = AdviseJob(job, outcome, settings);
        // The one setting that changes between the two calls; job and outcome are shared, so a
        // wider spread can only come from it.
        settings.repeatability = {10.0, 10.0};
        const auto repeated = AdviseJob(job, outcome, settings);
        ASSERT_TRUE(plain && repeated && plain->uncertainty && repeated->uncertainty);
        for (int p = 0; p < PlaneCount; ++p) {
            const PlaneSpread& a = plain->uncertainty->planes[p];
            const PlaneSpread& b = repeated->uncertainty->planes[p];
            EXPECT_GT(*b.massHigh - *b.massLow, *a.massHigh - *a.massLow) << "plane " << p + 1;
        }
        EXPECT_GT(repeated->bound->readingError, plain->bound->readingError);
    }
}

// With a 10 g trial weight the exact weights are 3.33 g at 190°, 3 g at 140° and 6.25 g at
// 330°; rounded to 5 g each, the diagonal table leaves V(1, d) + T(d, d)·F(d):
// 2∠30 + 3∠210 = 1∠210, 1.5∠200 + 2.5∠20 = 1∠20, 2.5∠100 + 2∠280 = 0.5∠100.
TEST(RoundedWeightsTest, LeaveTheVibrationOfTheirRounding) {
    BalancingJob job = BuildJob(test::WellSeparated);
    const JobOutcome outcome = job.CalculateCorrection(",");
    AdviceSettings settings;
    settings.trialGrams = std::array<double, PlaneCount>{10.0, 10.0, 10.0};
    // To the nearest multiple of 5 g, 3.33, 3 and 6.25 all become 5, so two planes get too much
    // weight and the third too little.
    settings.weightStep = 5.0;
    const auto advice = AdviseJob(job, outcome, settings);
    ASSERT_TRUE(advice && advice->residual);
    // Amplitude, phase and percent of run 1: 1 of 2 is 50 %, 1 of 1.5 is 66.7 % and 0.5 of 2.5 is
    // 20 %.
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

// A job without a solution and the reason the advice must name. Runs and planes are counted from
// 1, and the trial runs are 2 to 4.
struct SingularCase {
    const char* name;
    SyntheticJob job;
    std::vector<int> unchangedRuns;
    std::vector<int> unchangedPlanes;
    std::vector<int> dependentRuns;
    bool outOfRange;
};

// Applies the factor to each plane in turn. A 3 × 3 determinant sums products of three entries:
// near 1e-160 such a product is about 1e-480, which a double rounds to 0, while near 1e-100 it is
// about 1e-300 and still representable.
SyntheticJob InUnitsOf(double factor) {
    SyntheticJob s = test::NearlyDependent;
    for (int d = 0; d < PlaneCount; ++d)
        s = test::InOtherUnit(s, d, factor);
    return s;
}

void PrintTo(const SingularCase& c, std::ostream* os) {
    *os << c.name;
}

// In the written-out tables a row is a plane and a column a trial run: the zero middle column is
// run 3, the zero middle row is plane 2.
const SingularCase kSingularCases[] = {
    {"TrialRunThreeChangedNothing",
     {{{{3, 0}, {2, 90}, {4, 180}}},
      {{{{{5, 0}, {0, 0}, {2, 60}}},
        {{{1, 100}, {0, 0}, {4, 30}}},
        {{{2, 270}, {0, 0}, {3, 200}}}}}},
     {3},
     {},
     {},
     false},
    {"PlaneTwoNeverChanged",
     {{{{3, 0}, {2, 90}, {4, 180}}},
      {{{{{5, 0}, {1, 30}, {2, 60}}},
        {{{0, 0}, {0, 0}, {0, 0}}},
        {{{2, 270}, {1, 45}, {3, 200}}}}}},
     {},
     {2},
     {},
     false},
    // Runs 3 and 4 act alike in every plane, exactly.
    {"RunsThreeAndFourDependent",
     {{{{1, 0}, {1, 0}, {1, 0}}},
      {{{{{1, 0}, {1, 0}, {1, 0}}}, {{{0, 0}, {2, 0}, {2, 0}}}, {{{0, 0}, {3, 0}, {3, 0}}}}}},
     {},
     {},
     {3, 4},
     false},
    // Every reading 1e-160 of the usual: the determinant's products underflow although the
    // table is as regular as at 1e-100, where the job has results.
    {"TableOfTinyNumbers", InUnitsOf(1e-160), {}, {}, {}, true},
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
    // A zero column or row makes the columns linearly dependent as well, yet the first two cases
    // expect this list empty: the plainer cause is named instead.
    EXPECT_EQ(advice->singular->dependentRuns, GetParam().dependentRuns);
    EXPECT_EQ(advice->singular->outOfRange, GetParam().outOfRange);
    // A singular table has no condition number; one out of range keeps its own.
    EXPECT_EQ(advice->separation->componentwiseCondition.has_value(), GetParam().outOfRange);
    // Without a solved table there are no weights, and so nothing whose spread could be sampled.
    EXPECT_FALSE(advice->uncertainty.has_value());
    EXPECT_FALSE(advice->weights.has_value());
}

INSTANTIATE_TEST_SUITE_P(Tables, SingularTableTest, ::testing::ValuesIn(kSingularCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JobAdviceOutcomeTest, TinyUnitsStillGiveAConditionNumber) {
    BalancingJob job = BuildJob(InUnitsOf(1e-100));
    const JobOutcome outcome = job.CalculateCorrection(",");
    ASSERT_EQ(outcome.status, JobStatus::Results);
    const auto advice = AdviseJob(job, outcome, {});
    ASSERT_TRUE(advice && advice->separation);
    ASSERT_TRUE(advice->separation->componentwiseCondition);
    EXPECT_FALSE(advice->separation->dependent);
}

TEST(JobAdviceOutcomeTest, RefusedReadingsLeaveNothingToJudge) {
    BalancingJob job;
    // The status alone has to be enough: the job is empty and was never calculated.
    JobOutcome refused;
    refused.status = JobStatus::Refused;
    EXPECT_FALSE(AdviseJob(job, refused, {}).has_value());
}

TEST(JobAdviceOutcomeTest, NearlyDependentRunsAreTheWeakCombination) {
    BalancingJob job = BuildJob(test::NearlyDependent);
    const auto advice = AdviseJob(job, job.CalculateCorrection(","), {});
    ASSERT_TRUE(advice && advice->separation);
    std::vector<int> runs;
    // Adding 1 gives the run number here, unlike trialRuns, where index p is run p + 2. The
    // comparison below also fixes the order, 3 before 4.
    for (const int column : DominantEntries(advice->separation->runShares))
        runs.push_back(column + 1);
    EXPECT_EQ(runs, (std::vector<int>{3, 4}));
}

} // namespace
} // namespace rotekar::advice
