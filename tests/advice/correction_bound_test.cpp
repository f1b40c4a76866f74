// The printed bound must bound: readings drawn within the accuracy (its corners included)
// never move a plane's weight further than the bound says, while the first-order figure,
// which drops the second-order term, is exceeded.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <random>

#include <Eigen/Dense>

#include "correction.h"
#include "correction_bound.h"
#include "synthetic_job.h"

namespace rotekar::advice {
namespace {

using test::BuildJob;
using test::SyntheticJob;

struct BoundCase {
    const char* name;
    bool defaultSheet;
    SyntheticJob job;
    Accuracy accuracy;
    bool holds;
    // The largest observed change exceeds the first-order figure P·|u| in some plane.
    bool firstOrderFails;
};

const BoundCase kBoundCases[] = {
    {"DefaultSheet", true, {}, {5.0, 5.0}, true, true},
    {"WellSeparated", false, test::WellSeparated, {5.0, 5.0}, true, true},
    {"WeakTrialReadCarefully", false, test::WeakTrial, {1.0, 1.0}, true, true},
    {"NearlyDependentReadVeryCarefully", false, test::NearlyDependent, {0.05, 0.05}, true, true},
    {"WeakTrial", false, test::WeakTrial, {5.0, 5.0}, false, false},
    {"NearlyDependent", false, test::NearlyDependent, {5.0, 5.0}, false, false},
};

std::complex<double> Weight(const CorrectionResult& r, int k) {
    return std::polar(r.mass[k] / 100.0, -r.angle[k] / DegreesPerRadian);
}

BalancingJob JobOf(const BoundCase& c) {
    JobOutcome outcome;
    return c.defaultSheet ? test::DefaultSheetJob(outcome) : BuildJob(c.job);
}

// P·|u| from its definition: K(d, r) = V(r, d) over a row of ones, P = |K⁻¹|·ε|K|.
std::array<double, PlaneCount> FirstOrder(const ReadingSheet& sheet, double epsilon) {
    Eigen::Matrix4cd k;
    for (int r = 0; r < RunCount; ++r) {
        for (int d = 0; d < PlaneCount; ++d)
            k(d, r) = std::polar(sheet.Amplitude[r][d], sheet.Phase[r][d]);
        k(3, r) = 1.0;
    }
    Eigen::Matrix4d error = epsilon * k.cwiseAbs();
    error.row(3).setZero();
    const Eigen::Vector4d u = k.inverse().col(3).cwiseAbs();
    const Eigen::Vector4d figure = k.inverse().cwiseAbs() * error * u;
    return {figure(1), figure(2), figure(3)};
}

class CorrectionBoundTest : public ::testing::TestWithParam<BoundCase> {};

TEST_P(CorrectionBoundTest, NoReadingWithinTheAccuracyGoesBeyondIt) {
    const BoundCase& c = GetParam();
    const BalancingJob job = JobOf(c);
    const double epsilon = ReadingRelativeError(c.accuracy);
    const CorrectionBound bound = BoundCorrection(job.sheet, epsilon);
    ASSERT_EQ(bound.holds, c.holds);
    if (!bound.holds)
        return;

    InfluenceTable exactTable = job.influence;
    const CorrectionOutcome exact = ComputeCorrection(job.sheet, job.trialMass, exactTable);
    ASSERT_EQ(exact.status, CorrectionStatus::Results);
    std::mt19937_64 generator(11);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::array<double, PlaneCount> largest{};
    for (int draw = 0; draw < 20000; ++draw) {
        ReadingSheet sheet = job.sheet;
        for (int r = 0; r < RunCount; ++r) {
            for (int d = 0; d < PlaneCount; ++d) {
                double a = uniform(generator);
                double b = uniform(generator);
                if (draw % 2 == 0) { // a corner: the largest errors the accuracy allows
                    a = a < 0.0 ? -1.0 : 1.0;
                    b = b < 0.0 ? -1.0 : 1.0;
                }
                sheet.Amplitude[r][d] *= 1.0 + c.accuracy.amplitudePercent / 100.0 * a;
                sheet.Phase[r][d] += c.accuracy.phaseDegrees / DegreesPerRadian * b;
            }
        }
        InfluenceTable table = job.influence;
        const CorrectionOutcome moved = ComputeCorrection(sheet, job.trialMass, table);
        // Every table within the accuracy is regular where the bound holds.
        ASSERT_EQ(moved.status, CorrectionStatus::Results) << "draw " << draw;
        for (int k = 0; k < PlaneCount; ++k) {
            const double change = std::abs(Weight(moved.result, k) - Weight(exact.result, k));
            largest[k] = std::max(largest[k], change);
            ASSERT_LE(change, bound.planes[k].change) << "plane " << k + 1 << ", draw " << draw;
            if (bound.planes[k].angleDegrees) {
                const double turn =
                    std::fabs(std::remainder(moved.result.angle[k] - exact.result.angle[k], 360.0));
                ASSERT_LE(turn, *bound.planes[k].angleDegrees + 1e-9) << "plane " << k + 1;
            }
        }
    }
    const std::array<double, PlaneCount> firstOrder = FirstOrder(job.sheet, epsilon);
    bool exceeded = false;
    for (int k = 0; k < PlaneCount; ++k)
        exceeded = exceeded || largest[k] > firstOrder[k];
    EXPECT_EQ(exceeded, c.firstOrderFails);
}

INSTANTIATE_TEST_SUITE_P(Jobs, CorrectionBoundTest, ::testing::ValuesIn(kBoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CorrectionBoundTest, IsPerPlaneWithAnAngleWhereTheChangeStaysBelowTheWeight) {
    const CorrectionBound bound =
        BoundCorrection(BuildJob(test::WellSeparated).sheet, ReadingRelativeError({}));
    ASSERT_TRUE(bound.holds);
    // numpy: (I − P)⁻¹·P·|u| with P = |K⁻¹|·ε|K|.
    const std::array<double, PlaneCount> expected{0.16421804, 0.14518833, 0.20675959};
    const std::array<double, PlaneCount> weights{1.0 / 3.0, 0.3, 0.625};
    for (int k = 0; k < PlaneCount; ++k) {
        EXPECT_NEAR(bound.planes[k].change, expected[k], 1e-8) << "plane " << k + 1;
        ASSERT_TRUE(bound.planes[k].relative && bound.planes[k].angleDegrees);
        EXPECT_NEAR(*bound.planes[k].relative, expected[k] / weights[k], 1e-7);
        EXPECT_NEAR(*bound.planes[k].angleDegrees,
                    std::asin(expected[k] / weights[k]) * DegreesPerRadian, 1e-5);
    }
}

} // namespace
} // namespace rotekar::advice
