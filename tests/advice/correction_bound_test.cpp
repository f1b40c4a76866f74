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

// The two readings of "within ±A %, ±B°" for the true sheet around the sheet as read.
enum class Convention {
    TrueAroundReading, // true = read·(1 + a)·e^(ib)
    ReadingAroundTrue, // read = true·(1 + a)·e^(ib), so true = read / ((1 + a)·e^(ib))
};

constexpr std::array<Convention, 2> kConventions{Convention::TrueAroundReading,
                                                 Convention::ReadingAroundTrue};

const char* NameOf(Convention c) {
    return c == Convention::TrueAroundReading ? "true around the reading"
                                              : "reading around the true value";
}

// One reading's farthest |true − read| / |read| with the reading around the true value,
// |e^(iB) / (1 − A) − 1|: larger than ε once A > 0.
double ErrorOfOneReadingAroundTheTruth(const Accuracy& accuracy) {
    return std::abs(std::polar(1.0 / (1.0 - accuracy.amplitudePercent / 100.0),
                               accuracy.phaseDegrees / DegreesPerRadian) -
                    1.0);
}

// Draws true sheets within the accuracy of the read one (every second draw a corner for each
// reading), asserts that none moves a weight beyond `bound`, and returns the largest change
// per plane.
std::array<double, PlaneCount> LargestChanges(const BalancingJob& job, const Accuracy& accuracy,
                                              Convention convention, const CorrectionBound& bound) {
    InfluenceTable exactTable = job.influence;
    const CorrectionOutcome exact = ComputeCorrection(job.sheet, job.trialMass, exactTable);
    EXPECT_EQ(exact.status, CorrectionStatus::Results);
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
                const double factor = 1.0 + accuracy.amplitudePercent / 100.0 * a;
                const double shift = accuracy.phaseDegrees / DegreesPerRadian * b;
                if (convention == Convention::TrueAroundReading) {
                    sheet.Amplitude[r][d] *= factor;
                    sheet.Phase[r][d] += shift;
                } else {
                    sheet.Amplitude[r][d] /= factor;
                    sheet.Phase[r][d] -= shift;
                }
            }
        }
        InfluenceTable table = job.influence;
        const CorrectionOutcome moved = ComputeCorrection(sheet, job.trialMass, table);
        // Every table within the accuracy is regular where the bound holds.
        EXPECT_EQ(moved.status, CorrectionStatus::Results) << "draw " << draw;
        if (moved.status != CorrectionStatus::Results)
            return largest;
        for (int k = 0; k < PlaneCount; ++k) {
            const double change = std::abs(Weight(moved.result, k) - Weight(exact.result, k));
            largest[k] = std::max(largest[k], change);
            EXPECT_LE(change, bound.planes[k].change)
                << NameOf(convention) << ", plane " << k + 1 << ", draw " << draw;
            if (bound.planes[k].angleDegrees) {
                const double turn =
                    std::fabs(std::remainder(moved.result.angle[k] - exact.result.angle[k], 360.0));
                EXPECT_LE(turn, *bound.planes[k].angleDegrees + 1e-9)
                    << NameOf(convention) << ", plane " << k + 1;
            }
            if (::testing::Test::HasFailure())
                return largest;
        }
    }
    return largest;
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

    std::array<double, PlaneCount> largest{};
    for (const Convention convention : kConventions) {
        const std::array<double, PlaneCount> changes =
            LargestChanges(job, c.accuracy, convention, bound);
        ASSERT_FALSE(HasFailure()) << NameOf(convention);
        for (int k = 0; k < PlaneCount; ++k)
            largest[k] = std::max(largest[k], changes[k]);
    }
    const std::array<double, PlaneCount> firstOrder = FirstOrder(job.sheet, epsilon);
    bool exceeded = false;
    for (int k = 0; k < PlaneCount; ++k)
        exceeded = exceeded || largest[k] > firstOrder[k];
    EXPECT_EQ(exceeded, c.firstOrderFails);
}

// ε, the corner around the reading, is the tightest figure whose bound holds under both
// readings of the accuracy (NoReadingWithinTheAccuracyGoesBeyondIt draws both): the job's
// equations are homogeneous in each sensor's readings, and 1 / (1 + a) = (1 + a') / (1 − A²)
// maps [−A, A] onto itself, so the true sheets around which the reading lies are the other
// convention's scaled by 1 / (1 − A²) and give the same weights. Taking one reading's error
// around the true value instead would only widen every plane's bound.
TEST_P(CorrectionBoundTest, OneReadingsErrorAroundTheTruthOnlyWidensTheBound) {
    const BoundCase& c = GetParam();
    if (!c.holds)
        return;
    const BalancingJob job = JobOf(c);
    const CorrectionBound bound = BoundCorrection(job.sheet, ReadingRelativeError(c.accuracy));
    const CorrectionBound wider =
        BoundCorrection(job.sheet, ErrorOfOneReadingAroundTheTruth(c.accuracy));
    ASSERT_TRUE(bound.holds);
    if (!wider.holds)
        return;
    for (int k = 0; k < PlaneCount; ++k) {
        if (c.accuracy.amplitudePercent > 0.0)
            EXPECT_GT(wider.planes[k].change, bound.planes[k].change) << "plane " << k + 1;
        else
            EXPECT_DOUBLE_EQ(wider.planes[k].change, bound.planes[k].change) << "plane " << k + 1;
    }
}

// The argument above, directly: a true sheet of the second convention (a, b) and the first
// convention's sheet with 1 + a' = (1 − A²) / (1 + a), b' = −b differ by one factor for every
// reading and give the same weights.
TEST_P(CorrectionBoundTest, BothConventionsGiveTheSameWeights) {
    const BoundCase& c = GetParam();
    const BalancingJob job = JobOf(c);
    const double amplitude = c.accuracy.amplitudePercent / 100.0;
    std::mt19937_64 generator(5);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    for (int draw = 0; draw < 200; ++draw) {
        ReadingSheet aroundTrue = job.sheet;
        ReadingSheet aroundReading = job.sheet;
        for (int r = 0; r < RunCount; ++r) {
            for (int d = 0; d < PlaneCount; ++d) {
                const double a = amplitude * uniform(generator);
                const double b = c.accuracy.phaseDegrees / DegreesPerRadian * uniform(generator);
                aroundTrue.Amplitude[r][d] /= 1.0 + a;
                aroundTrue.Phase[r][d] -= b;
                const double mapped = (1.0 - amplitude * amplitude) / (1.0 + a) - 1.0;
                ASSERT_LE(std::fabs(mapped), amplitude * (1.0 + 1e-12));
                aroundReading.Amplitude[r][d] *= 1.0 + mapped;
                aroundReading.Phase[r][d] -= b;
            }
        }
        InfluenceTable first = job.influence;
        InfluenceTable second = job.influence;
        const CorrectionOutcome one = ComputeCorrection(aroundTrue, job.trialMass, first);
        const CorrectionOutcome other = ComputeCorrection(aroundReading, job.trialMass, second);
        ASSERT_EQ(one.status, other.status) << "draw " << draw;
        if (one.status != CorrectionStatus::Results)
            continue;
        for (int k = 0; k < PlaneCount; ++k) {
            const std::complex<double> w = Weight(one.result, k);
            EXPECT_NEAR(std::abs(Weight(other.result, k) - w), 0.0,
                        1e-9 * std::max(1.0, std::abs(w)))
                << "plane " << k + 1 << ", draw " << draw;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, CorrectionBoundTest, ::testing::ValuesIn(kBoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CorrectionBoundTest, IsPerPlaneWithAnAngleWhereTheChangeStaysBelowTheWeight) {
    const CorrectionBound bound =
        BoundCorrection(BuildJob(test::WellSeparated).sheet, ReadingRelativeError({}));
    ASSERT_TRUE(bound.holds);
    // numpy: (I − P)⁻¹·P·|u| with P = |K⁻¹|·ε|K|, ε = |1.05·e^(i5°) − 1|.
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
