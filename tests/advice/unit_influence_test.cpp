// The influence table per unit of mass, and the correction from a stored table: a later job
// with the same run 1 must get the full job's correction without trial runs.
#include <gtest/gtest.h>

#include <cmath>

#include "synthetic_job.h"
#include "unit_influence.h"

namespace rotekar::advice {
namespace {

using test::SyntheticJob;

struct StoredTableCase {
    const char* name;
    SyntheticJob job;
    std::array<double, PlaneCount> trialGrams;
};

void PrintTo(const StoredTableCase& c, std::ostream* os) {
    *os << c.name;
}

const StoredTableCase kStoredCases[] = {
    {"WellSeparated", test::WellSeparated, {50.0, 80.0, 120.0}},
    {"NearlyDependent", test::NearlyDependent, {10.0, 10.0, 10.0}},
    {"WeakTrial", test::WeakTrial, {200.0, 35.0, 75.0}},
};

double AngleGap(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

class StoredTableTest : public ::testing::TestWithParam<StoredTableCase> {};

TEST_P(StoredTableTest, GivesTheFullJobsCorrection) {
    const StoredTableCase& c = GetParam();
    BalancingJob job = test::BuildJob(c.job);
    const JobOutcome full = job.CalculateCorrection(".");
    ASSERT_EQ(full.status, JobStatus::Results);

    const UnitInfluence stored = InfluencePerUnitMass(job.influence, c.trialGrams);
    const std::optional<MassCorrection> trim = CorrectionFromTable(stored, RunVector(job.sheet, 1));
    ASSERT_TRUE(trim.has_value());
    for (int k = 0; k < PlaneCount; ++k) {
        const double grams = full.result.mass[k] / 100.0 * c.trialGrams[k];
        EXPECT_NEAR(trim->mass[k], grams, 1e-9 * grams) << "plane " << k + 1;
        ASSERT_TRUE(trim->angleDegrees[k].has_value());
        EXPECT_LT(AngleGap(*trim->angleDegrees[k], full.result.angle[k]), 1e-9)
            << "plane " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, StoredTableTest, ::testing::ValuesIn(kStoredCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
    for (int d = 0; d < PlaneCount; ++d) {
        for (int k = 0; k < PlaneCount; ++k)
            EXPECT_NEAR(again.amplitude[d][k], u.amplitude[d][k], 1e-12);
    }
}

TEST(UnitInfluence, ASingularTableGivesNoCorrection) {
    UnitInfluence u;
    u.trialMass = {1.0, 1.0, 1.0};
    for (int d = 0; d < PlaneCount; ++d) {
        for (int k = 0; k < PlaneCount; ++k)
            u.amplitude[d][k] = 1.0; // three equal columns
    }
    EXPECT_FALSE(CorrectionFromTable(u, ComplexVector::Ones()).has_value());
}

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
        ASSERT_EQ(m.angleDegrees[1].has_value(), c.angle.has_value()) << c.name;
        if (c.angle) {
            EXPECT_NEAR(*m.angleDegrees[1], *c.angle, 1e-9) << c.name;
        }
        EXPECT_LT(std::abs(ToWeightVector(m)(1) - c.weight), 1e-12) << c.name;
    }
}

} // namespace
} // namespace rotekar::advice
