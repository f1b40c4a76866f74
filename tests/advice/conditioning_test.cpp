// The conditioning figure is the same whatever unit each sensor reads in, while the 2-norm
// condition number of the same table moves with the unit.
#include <gtest/gtest.h>

#include <cmath>

#include "job_advice.h"
#include "synthetic_job.h"

namespace rotekar::advice {
namespace {

using test::BuildJob;
using test::SyntheticJob;

// One change of unit to try: the readings of one plane's sensor in `job` are multiplied by
// `factor`, and the advice before and after is compared.
struct UnitCase {
    const char* name;
    SyntheticJob job;
    int plane;     // 0-2
    double factor; // ×10: µm instead of 0.1 mm; ×0.01 the other way
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name where it would
// otherwise dump the struct's bytes.
void PrintTo(const UnitCase& c, std::ostream* os) {
    *os << c.name;
}

// The names count planes from one, the `plane` field from zero: "PlaneThree" is 2. Factors above
// and below one are both tried.
const UnitCase kUnitCases[] = {
    {"NearlyDependentPlaneOneTimesTen", test::NearlyDependent, 0, 10.0},
    {"NearlyDependentPlaneTwoTimesTen", test::NearlyDependent, 1, 10.0},
    {"NearlyDependentPlaneThreeTimesTen", test::NearlyDependent, 2, 10.0},
    {"NearlyDependentPlaneOneHundredth", test::NearlyDependent, 0, 0.01},
    {"NearlyDependentPlaneTwoHundredth", test::NearlyDependent, 1, 0.01},
    {"NearlyDependentPlaneThreeHundredth", test::NearlyDependent, 2, 0.01},
    {"WeakTrialPlaneOneTimesTen", test::WeakTrial, 0, 10.0},
    {"WeakTrialPlaneTwoHundredth", test::WeakTrial, 1, 0.01},
    {"WeakTrialPlaneThreeTimesTen", test::WeakTrial, 2, 10.0},
    {"WellSeparatedPlaneThreeTimesTen", test::WellSeparated, 2, 10.0},
    {"WellSeparatedPlaneOneHundredth", test::WellSeparated, 0, 0.01},
};

class SensorUnitTest : public ::testing::TestWithParam<UnitCase> {
  protected:
    static JobAdvice Advise(const SyntheticJob& s) {
        // Each call builds its own job, so the advice before and after the change shares no state.
        BalancingJob job = BuildJob(s);
        const JobOutcome outcome = job.CalculateCorrection(",");
        // EXPECT and not ASSERT, since a fatal assertion can only stand in a function that returns
        // void.
        EXPECT_EQ(outcome.status, JobStatus::Results);
        return AdviseJob(job, outcome, {}).value_or(JobAdvice{});
    }
};

TEST_P(SensorUnitTest, LeavesTheJudgementAsItWas) {
    const UnitCase& c = GetParam();
    const JobAdvice before = Advise(c.job);
    const JobAdvice after = Advise(test::InOtherUnit(c.job, c.plane, c.factor));
    // Fatal, because the comparisons below dereference these optionals.
    ASSERT_TRUE(before.separation && after.separation && before.bound && after.bound);
    ASSERT_TRUE(before.separation->componentwiseCondition &&
                after.separation->componentwiseCondition);
    // The new unit multiplies one sensor's row of the table by f and the matching column of the
    // inverse by 1/f. In |T⁻¹|·|T| the two cancel, so the tolerance has only rounding to absorb.
    EXPECT_NEAR(*after.separation->componentwiseCondition,
                *before.separation->componentwiseCondition,
                1e-9 * *before.separation->componentwiseCondition);
    EXPECT_NEAR(after.bound->spectralRadius, before.bound->spectralRadius,
                1e-9 * before.bound->spectralRadius);
    EXPECT_EQ(after.bound->holds, before.bound->holds);
    for (int k = 0; k < PlaneCount; ++k) {
        // The tolerance is nearly absolute for a small change and relative for a large one: 0.2
        // allows 1.2e-9, 50 allows 5.1e-8.
        EXPECT_NEAR(after.bound->planes[k].change, before.bound->planes[k].change,
                    1e-9 * (1.0 + before.bound->planes[k].change));
        EXPECT_EQ(after.trialRuns[k].weak, before.trialRuns[k].weak);
    }
    EXPECT_EQ(after.redoRun, before.redoRun);
}

// The unit does move the 2-norm figure: without the row scaling the judgement would change.
TEST_P(SensorUnitTest, MovesTheTwoNormConditionNumber) {
    const UnitCase& c = GetParam();
    const JobAdvice before = Advise(c.job);
    const JobAdvice after = Advise(test::InOtherUnit(c.job, c.plane, c.factor));
    ASSERT_TRUE(before.separation->conditionNumber && after.separation->conditionNumber);
    // A move either way counts: from 100 to 90 gives 0.1 and passes, from 100 to 103 gives 0.03
    // and fails.
    EXPECT_GT(
        std::fabs(*after.separation->conditionNumber / *before.separation->conditionNumber - 1.0),
        0.05);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Units, SensorUnitTest, ::testing::ValuesIn(kUnitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Skeel's figure is 1 for a diagonal table whatever its entries; the 2-norm figure is their
// ratio of largest to smallest.
TEST(ComponentwiseConditionTest, IsOneForIndependentPlanes) {
    BalancingJob job = BuildJob(test::WellSeparated);
    const auto advice = AdviseJob(job, job.CalculateCorrection(","), {});
    ASSERT_TRUE(advice && advice->separation && advice->separation->componentwiseCondition);
    EXPECT_NEAR(*advice->separation->componentwiseCondition, 1.0, 1e-12);
    // This value depends on the entries of WellSeparated's table and moves when they are edited,
    // while the 1 above stays as long as the table is diagonal.
    EXPECT_NEAR(*advice->separation->conditionNumber, 1.5, 1e-12);
}

} // namespace
} // namespace rotekar::advice
