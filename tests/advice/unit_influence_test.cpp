// The influence table per unit of mass, and the correction from a stored table: a later job
// with the same run 1 must get the full job's correction without trial runs.
#include <gtest/gtest.h>

#include <cmath>

#include "synthetic_job.h"
#include "unit_influence.h"

namespace rotekar::advice {
namespace {

using test::SyntheticJob;

// One job to store a table from. trialGrams holds the grams of each plane's trial weight, which
// the job itself does not use here: its results are in percent of the trial weight, and these
// grams turn them into masses.
struct StoredTableCase {
    const char* name;
    SyntheticJob job;
    std::array<double, PlaneCount> trialGrams;
};

// googletest finds this overload through the parameter's namespace and prints the name in failure
// messages instead of the struct's bytes.
void PrintTo(const StoredTableCase& c, std::ostream* os) {
    *os << c.name;
}

const StoredTableCase kStoredCases[] = {
    {"WellSeparated", test::WellSeparated, {50.0, 80.0, 120.0}},
    {"NearlyDependent", test::NearlyDependent, {10.0, 10.0, 10.0}},
    {"WeakTrial", test::WeakTrial, {200.0, 35.0, 75.0}},
};

// Distance between two angles the shorter way round the circle, so results on either side of 0°
// count as close: 359° and 1° differ by 358, and min(358, 2) gives 2.
double AngleGap(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

class StoredTableTest : public ::testing::TestWithParam<StoredTableCase> {};

// The full calculation and the stored table start from the same readings, so the table route,
// given only run 1 and the grams, has to reach the same grams and angles.
TEST_P(StoredTableTest, GivesTheFullJobsCorrection) {
    const StoredTableCase& c = GetParam();
    BalancingJob job = test::BuildJob(c.job);
    const JobOutcome full = job.CalculateCorrection(".");
    ASSERT_EQ(full.status, JobStatus::Results);

    const UnitInfluence stored = InfluencePerUnitMass(job.influence, c.trialGrams);
    const std::optional<MassCorrection> trim = CorrectionFromTable(stored, RunVector(job.sheet, 1));
    ASSERT_TRUE(trim.has_value());
    for (int k = 0; k < PlaneCount; ++k) {
        // Result masses are percentages of the plane's own trial weight: 150 % of an 80 g trial
        // weight would be 120 g.
        const double grams = full.result.mass[k] / 100.0 * c.trialGrams[k];
        EXPECT_NEAR(trim->mass[k], grams, 1e-9 * grams) << "plane " << k + 1;
        ASSERT_TRUE(trim->angleDegrees[k].has_value());
        EXPECT_LT(AngleGap(*trim->angleDegrees[k], full.result.angle[k]), 1e-9)
            << "plane " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, StoredTableTest, ::testing::ValuesIn(kStoredCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Dividing by a real, positive mass scales the amplitude and leaves the phase alone: 6 / 50 =
// 0.12, 5 / 80 = 0.0625 and 4 / 120 = 1/30, at the angles of the readings.
TEST(UnitInfluence, IsTheTableDividedByTheTrialMass) {
    // WellSeparated: T(1, 1) = 6 at 40°, T(2, 2) = 5 at 160°, T(3, 3) = 4 at 250°.
    BalancingJob job = test::BuildJob(test::WellSeparated);
    ASSERT_EQ(job.CalculateCorrection(".").status, JobStatus::Results);
    const UnitInfluence u = InfluencePerUnitMass(job.influence, {50.0, 80.0, 120.0});
    const double expected[3][2] = {{0.12, 40.0}, {0.0625, 160.0}, {1.0 / 30.0, 250.0}};
    for (int k = 0; k < PlaneCount; ++k) {
        EXPECT_NEAR(u.amplitude[k][k], expected[k][0], 1e-12);
        EXPECT_NEAR(u.phaseDegrees[k][k], expected[k][1], 1e-9);
        EXPECT_EQ(u.trialMass[k], (std::array<double, 3>{50.0, 80.0, 120.0})[k]);
    }
    // Back to a matrix and again: the same table.
    const UnitInfluence again = UnitInfluenceFromMatrix(UnitMatrix(u), u.trialMass);
    // The diagonal was checked against hand values above; the round trip compares all nine
    // amplitudes, so an exchange of rows and columns would show here.
    for (int d = 0; d < PlaneCount; ++d) {
        for (int k = 0; k < PlaneCount; ++k)
            EXPECT_NEAR(again.amplitude[d][k], u.amplitude[d][k], 1e-12);
    }
}

// With equal columns a weight at one plane moves the readings just as it would at another, so no
// single set of weights is the answer. The result must be empty rather than arbitrary large
// masses.
TEST(UnitInfluence, ASingularTableGivesNoCorrection) {
    UnitInfluence u;
    u.trialMass = {1.0, 1.0, 1.0};
    for (int d = 0; d < PlaneCount; ++d) {
        for (int k = 0; k < PlaneCount; ++k)
            u.amplitude[d][k] = 1.0; // three equal columns
    }
    EXPECT_FALSE(CorrectionFromTable(u, ComplexVector::Ones()).has_value());
}

// The angle is in degrees and is empty for a zero weight, which has no direction. Example: 3 at
// 90° is 3·e^(−i90°) = −3i.
struct AngleCase {
    const char* name;
    Complex weight;
    double mass;
    std::optional<double> angle;
};

// A weight at result angle θ is m·e^(−iθ): the result angle runs against the readings' phase.
const AngleCase kAngleCases[] = {
    {"AtZero", {2.0, 0.0}, 2.0, 0.0},
    {"MinusIIsNinety", {0.0, -3.0}, 3.0, 90.0},
    {"PlusIIsTwoSeventy", {0.0, 3.0}, 3.0, 270.0},
    {"NoWeightNoAngle", {0.0, 0.0}, 0.0, std::nullopt},
};

TEST(UnitInfluence, ResultAngleRunsAgainstThePhase) {
    for (const AngleCase& c : kAngleCases) {
        ComplexVector w = ComplexVector::Zero();
        w(1) = c.weight;
        const MassCorrection m = ToMassCorrection(w);
        EXPECT_NEAR(m.mass[1], c.mass, 1e-12) << c.name;
        // Presence is compared before the value, so once this holds, testing c.angle is enough to
        // read both angles below.
        ASSERT_EQ(m.angleDegrees[1].has_value(), c.angle.has_value()) << c.name;
        if (c.angle) {
            EXPECT_NEAR(*m.angleDegrees[1], *c.angle, 1e-9) << c.name;
        }
        // The way back must restore the complex weight, also for the zero weight whose angle is
        // empty.
        EXPECT_LT(std::abs(ToWeightVector(m)(1) - c.weight), 1e-12) << c.name;
    }
}

// Tables with chosen singular values, C = U·diag(σ)·Vᴴ (U the unitary discrete Fourier
// matrix, V a permutation with phases), scaled: SolveWeightsQuickly answers for exactly the
// tables SolveWeights answers for, with the same weights, on both sides of its limit and
// of the double range.
struct QuickSolveCase {
    const char* name;
    std::array<double, PlaneCount> sigma;
    double scale;
    // The weights grow as rightSideScale / scale. In HugeRightSide that is 1e150 / 1e-200 = 1e350,
    // beyond the largest double of about 1.8e308, so a well-conditioned table still has no answer.
    double rightSideScale;
    bool solved; // by SolveWeights
};

void PrintTo(const QuickSolveCase& c, std::ostream* os) {
    *os << c.name;
}

// Only the ratio of the singular values decides between solved and singular: 1e11 is still solved,
// 1e13 is not. The tiny and huge tables keep a ratio of 3, but a 3×3 determinant scales with the
// cube, 1e-360 or 1e360, which a double cannot hold.
const QuickSolveCase kQuickSolveCases[] = {
    {"WellConditioned", {3.0, 2.0, 1.0}, 1.0, 1.0, true},
    {"ConditionTenThousand", {1.0, 0.5, 1e-4}, 1.0, 1.0, true},
    {"BeyondTheQuickLimit", {1.0, 1.0, 1e-11}, 1.0, 1.0, true},
    {"JustBelowTheSingularLimit", {1.0, 1.0, 1e-13}, 1.0, 1.0, false},
    {"Singular", {1.0, 1.0, 0.0}, 1.0, 1.0, false},
    {"TinyTable", {3.0, 2.0, 1.0}, 1e-120, 1e-120, true},
    {"HugeTable", {3.0, 2.0, 1.0}, 1e120, 1e120, true},
    {"HugeRightSide", {3.0, 2.0, 1.0}, 1e-200, 1e150, false},
    {"NotFinite", {3.0, 2.0, INFINITY}, 1.0, 1.0, false},
};

// Builds a table whose singular values are known in advance. That holds only while u and v are
// both unitary, so a change to either must keep their columns orthonormal.
ComplexMatrix TableWithSingularValues(const std::array<double, PlaneCount>& sigma, double scale) {
    ComplexMatrix u;
    ComplexMatrix v = ComplexMatrix::Zero();
    for (int j = 0; j < PlaneCount; ++j) {
        for (int k = 0; k < PlaneCount; ++k)
            u(j, k) = std::polar(1.0 / std::sqrt(3.0), 2.0 * Pi * j * k / 3.0);
    }
    // One entry of modulus 1 in each row and column makes v unitary; the phases keep the table
    // from being a plain reordering of u's columns.
    v(0, 1) = std::polar(1.0, 0.3);
    v(1, 2) = std::polar(1.0, -1.1);
    v(2, 0) = std::polar(1.0, 2.0);
    ComplexMatrix s = ComplexMatrix::Zero();
    for (int k = 0; k < PlaneCount; ++k)
        s(k, k) = sigma[k] * scale;
    return u * s * v.adjoint();
}

class QuickSolveTest : public ::testing::TestWithParam<QuickSolveCase> {};

TEST_P(QuickSolveTest, AnswersAsSolveWeights) {
    const QuickSolveCase& c = GetParam();
    const ComplexMatrix table = TableWithSingularValues(c.sigma, c.scale);
    const ComplexVector v =
        ComplexVector(Complex(1.0, 2.0), Complex(-0.5, 0.25), Complex(3.0, 0.0)) * c.rightSideScale;
    const std::optional<ComplexVector> slow = SolveWeights(table, v);
    const std::optional<ComplexVector> quick = SolveWeightsQuickly(table, v);
    // Both solvers are held to the expected outcome, not just to each other, before either result
    // is read.
    ASSERT_EQ(slow.has_value(), c.solved);
    ASSERT_EQ(quick.has_value(), c.solved);
    if (c.solved) {
        // Largest over smallest singular value, so sigma must list the largest first and the
        // smallest last in solved cases. The scale cancels out.
        const double condition = c.sigma[0] / c.sigma[2];
        // Rounding errors in the weights grow with the condition number, and so does the
        // tolerance: about 3e-15 relative at a condition of 3, 1e-11 at 1e4.
        EXPECT_LE((*quick - *slow).norm(), 1e-15 * condition * slow->norm());
        // The weights solve C·w = −V, so table times weights plus v is what remains on the rotor.
        // This checks the quick answer without relying on the slow one.
        EXPECT_LE((table * *quick + v).norm(), 1e-14 * condition * v.norm());
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, QuickSolveTest, ::testing::ValuesIn(kQuickSolveCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rotekar::advice
