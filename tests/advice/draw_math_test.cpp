// The arithmetic of the draws against the library functions it stands in for: the bulk
// uniform numbers word for word against std::mt19937_64, the sines, cosines and arguments
// within their stated error, and the whole spread against the draws solved one at a time as
// the job's own solver would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "draw_math.h"
#include "job_readings.h"
#include "perturbed_copies.h"
#include "residual_unbalance.h"
#include "synthetic_job.h"
#include "uncertainty.h"

namespace rotekar::advice {
namespace {

// Takes of every size, across the generator's renewals of its 312 words.
TEST(SymmetricNumbersTest, AreStdMersenneTwistersNumbers) {
    for (const std::uint64_t seed :
         {std::uint64_t{0}, std::uint64_t{1}, UncertaintySeed, ToleranceSeed, ~std::uint64_t{0}}) {
        std::mt19937_64 reference(seed);
        SymmetricNumbers numbers(seed);
        std::vector<double> taken;
        for (const std::size_t size : {1, 311, 312, 313, 24, 1000, 7, 2048}) {
            taken.resize(size);
            numbers.Take(taken);
            for (std::size_t i = 0; i < size; ++i)
                ASSERT_EQ(taken[i], SymmetricDraw(reference))
                    << "seed " << seed << ", take " << size;
        }
    }
}

// Angles over the whole reach, near every multiple of π/4 (where the reduction and the
// quadrant change), tiny and zero, in a span whose length is no multiple of the block.
TEST(SinCosTest, WithinThreeTenthsOfAMillionthOfAMillionthOfAMillionth) {
    std::vector<double> angles{0.0, -0.0, 1e-300, -1e-20, SinCosReach, -SinCosReach};
    std::mt19937_64 generator(5);
    for (int k = -10; k <= 10; ++k) {
        const double at = k * 0.7853981633974483;
        for (const double offset : {0.0, 1e-16, -1e-16, 1e-9, -1e-9, 1e-3})
            angles.push_back(at + offset);
    }
    for (int i = 0; i < 100000; ++i)
        angles.push_back(SymmetricDraw(generator) * SinCosReach);
    std::vector<double> sines(angles.size());
    std::vector<double> cosines(angles.size());
    SinCos(angles, sines, cosines);
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const long double exactSine = std::sin(static_cast<long double>(angles[i]));
        const long double exactCosine = std::cos(static_cast<long double>(angles[i]));
        ASSERT_LE(std::fabs(sines[i] - exactSine), 3e-16) << "sin " << angles[i];
        ASSERT_LE(std::fabs(cosines[i] - exactCosine), 3e-16) << "cos " << angles[i];
    }
    // Small angles, the phase shifts of the usual accuracies, take shorter polynomials.
    std::vector<double> small{0.0, -0.0, 1e-300, SmallAngle, -SmallAngle};
    for (int i = 0; i < 100000; ++i)
        small.push_back(SymmetricDraw(generator) * SmallAngle);
    std::vector<double> smallSines(small.size());
    std::vector<double> smallCosines(small.size());
    SinCos(small, smallSines, smallCosines, SmallAngle);
    for (std::size_t i = 0; i < small.size(); ++i) {
        ASSERT_LE(std::fabs(smallSines[i] - std::sin(static_cast<long double>(small[i]))), 3e-16)
            << "sin " << small[i];
        ASSERT_LE(std::fabs(smallCosines[i] - std::cos(static_cast<long double>(small[i]))), 3e-16)
            << "cos " << small[i];
    }
    // Beyond the reach the library's functions answer.
    const std::vector<double> far{100.0, -1e6};
    std::vector<double> s(2), c(2);
    SinCos(far, s, c, 1e6);
    EXPECT_EQ(s[0], std::sin(100.0));
    EXPECT_EQ(c[1], std::cos(-1e6));
}

TEST(ArgumentTest, WithinFiveUnitsInTheLastPlace) {
    std::mt19937_64 generator(9);
    for (int i = 0; i < 200000; ++i) {
        double y = SymmetricDraw(generator);
        double x = SymmetricDraw(generator);
        y = std::ldexp(y, i % 61 - 30);
        if (i % 5 == 0)
            x *= 1e-9;
        const long double exact = std::atan2(static_cast<long double>(y), x);
        const double unit = std::ldexp(1.0, std::ilogb(static_cast<double>(exact)) - 52);
        ASSERT_LE(std::fabs(Argument(y, x) - exact), 5.0 * unit) << y << ", " << x;
    }
}

// The signs of zeros decide whether a result angle reads 0 or 360 less a rounding.
TEST(ArgumentTest, ZerosAsStdAtan2) {
    const double cases[][2] = {{0.0, 1.0}, {-0.0, 1.0}, {0.0, -1.0}, {-0.0, -1.0},
                               {1.0, 0.0}, {1.0, -0.0}, {-1.0, 0.0}, {-1.0, -0.0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Argument(c[0], c[1]), std::atan2(c[0], c[1])) << c[0] << ", " << c[1];
        EXPECT_EQ(std::signbit(Argument(c[0], c[1])), std::signbit(std::atan2(c[0], c[1])));
    }
}

// The copies made a block at a time are those PerturbReadings makes one after the other,
// up to the last bits of the sines and cosines.
TEST(PerturbedCopiesTest, AreTheCopiesOfPerturbReadings) {
    const BalancingJob job = test::BuildJob(test::WellSeparated);
    JobReadings own = ReadingsOfJob(job.sheet, {20.0, 30.0, 40.0});
    JobReadings stored = own;
    stored.ownTrialRuns = false;
    stored.tableRunOne = own.runOne * Complex(0.9, 0.2);
    const ComplexVector check = own.runOne * 0.1;
    const Accuracy accuracy{7.0, 9.0};
    for (const JobReadings& readings : {own, stored}) {
        std::mt19937_64 generator(77);
        PerturbedCopies copies(readings, check, accuracy, 77);
        JobReadings copy;
        ComplexVector checkCopy;
        for (int draw = 0; draw < 3 * static_cast<int>(DrawBlock) + 5; ++draw) {
            const JobReadings expected = PerturbReadings(readings, accuracy, generator);
            const ComplexVector expectedCheck = PerturbReadings(check, accuracy, generator);
            copies.Next(copy, checkCopy);
            const auto close = [](const ComplexVector& a, const ComplexVector& b) {
                return (a - b).norm() <= 1e-15 * b.norm();
            };
            ASSERT_TRUE(close(copy.runOne, expected.runOne)) << draw;
            ASSERT_TRUE(close(copy.tableRunOne, expected.tableRunOne)) << draw;
            for (int k = 0; k < PlaneCount; ++k)
                ASSERT_TRUE(close(copy.trialRuns[k], expected.trialRuns[k])) << draw;
            ASSERT_TRUE(close(checkCopy, expectedCheck)) << draw;
            ASSERT_EQ(copy.ownTrialRuns, readings.ownTrialRuns);
        }
    }
}

// The spread as the draws solved one at a time, with std::polar and Cramer's rule on
// std::complex, as the job's own solver does: the figures agree to far below their precision
// for every kind of job, with and without a run-to-run repeatability, with a draw count that
// leaves the last block part-filled.
struct SpreadCase {
    const char* name;
    test::SyntheticJob job;
    AdviceSettings settings;
    int draws;
};

void PrintTo(const SpreadCase& c, std::ostream* os) {
    *os << c.name;
}

AdviceSettings WithAccuracy(Accuracy accuracy) {
    AdviceSettings s;
    s.accuracy = accuracy;
    return s;
}

AdviceSettings WithRepeatability() {
    AdviceSettings s;
    s.accuracy = {3.0, 4.0};
    s.repeatability = {2.0, 6.0};
    return s;
}

const SpreadCase kSpreadCases[] = {
    {"WellSeparated", test::WellSeparated, {}, 1000},
    {"NearlyDependent", test::NearlyDependent, {}, DrawCount},
    {"WeakTrialPartBlock", test::WeakTrial, {}, 1037},
    {"Repeatability", test::WellSeparated, WithRepeatability(), 999},
    {"HalfTurnPhases", test::WellSeparated, WithAccuracy({90.0, 180.0}), 500},
};

Complex Determinant(const ComplexMatrix& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
           m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

Uncertainty DrawByDraw(const BalancingJob& job, const AdviceSettings& settings, int draws) {
    std::mt19937_64 generator(UncertaintySeed);
    const double a = settings.accuracy.amplitudePercent / 100.0;
    const double b = settings.accuracy.phaseDegrees / DegreesPerRadian;
    const double ra = settings.repeatability.amplitudePercent / 100.0;
    const double rb = settings.repeatability.phaseDegrees / DegreesPerRadian;
    std::array<std::vector<double>, PlaneCount> masses;
    std::array<std::vector<double>, PlaneCount> angles;
    for (int draw = 0; draw < draws; ++draw) {
        std::array<ComplexVector, RunCount> runs;
        for (int r = 0; r < RunCount; ++r) {
            runs[r] = RunVector(job.sheet, r + 1);
            for (int p = 0; p < PlaneCount; ++p) {
                const double factor = 1.0 + a * SymmetricDraw(generator);
                runs[r](p) *= std::polar(factor, b * SymmetricDraw(generator));
            }
        }
        if (ra != 0.0 || rb != 0.0) {
            for (int r = 0; r < RunCount; ++r) {
                const double factor = 1.0 + ra * SymmetricDraw(generator);
                runs[r] *= std::polar(factor, rb * SymmetricDraw(generator));
            }
        }
        ComplexMatrix t;
        for (int i = 0; i < PlaneCount; ++i)
            t.col(i) = runs[i + 1] - runs[0];
        const Complex main = Determinant(t);
        for (int k = 0; k < PlaneCount; ++k) {
            ComplexMatrix numerator = t;
            numerator.col(k) = -runs[0];
            const Complex w = Determinant(numerator) / main;
            masses[k].push_back(std::abs(w) * 100.0);
            const double angle = -std::arg(w) * DegreesPerRadian;
            angles[k].push_back(angle < 0.0 ? angle + 360.0 : angle);
        }
    }
    Uncertainty u;
    for (int k = 0; k < PlaneCount; ++k) {
        std::sort(masses[k].begin(), masses[k].end());
        u.planes[k].massLow = Percentile(masses[k], LowPercentile);
        u.planes[k].massHigh = Percentile(masses[k], HighPercentile);
        u.planes[k].angle = ShortestArc(angles[k], AngleArcPercent);
    }
    return u;
}

class SpreadTest : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(SpreadTest, IsTheSpreadOfTheDrawsSolvedOneByOne) {
    const SpreadCase& c = GetParam();
    const BalancingJob job = test::BuildJob(c.job);
    const Uncertainty fast = SampleUncertainty(job, c.settings, UncertaintySeed, c.draws);
    const Uncertainty slow = DrawByDraw(job, c.settings, c.draws);
    EXPECT_EQ(fast.draws, c.draws);
    EXPECT_EQ(fast.zeroDeterminantShare, 0.0);
    EXPECT_EQ(fast.overflowShare, 0.0);
    for (int k = 0; k < PlaneCount; ++k) {
        const PlaneSpread& f = fast.planes[k];
        const PlaneSpread& s = slow.planes[k];
        ASSERT_TRUE(f.massLow && f.massHigh && f.angle && f.massPrecision);
        EXPECT_NEAR(*f.massLow, *s.massLow, 1e-12 * *s.massLow) << "plane " << k + 1;
        EXPECT_NEAR(*f.massHigh, *s.massHigh, 1e-12 * *s.massHigh) << "plane " << k + 1;
        EXPECT_NEAR(f.angle->from, s.angle->from, 1e-10) << "plane " << k + 1;
        EXPECT_NEAR(f.angle->to, s.angle->to, 1e-10) << "plane " << k + 1;
        EXPECT_NEAR(f.angle->halfWidth, s.angle->halfWidth, 1e-10) << "plane " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, SpreadTest, ::testing::ValuesIn(kSpreadCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rotekar::advice
