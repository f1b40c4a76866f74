// The permissible residual unbalance of ISO 21940-11, its split between the planes, and the
// residual unbalance a check run leaves, judged against it.
#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "advice_settings.h"
#include "iso_tolerance.h"
#include "residual_bound.h"
#include "residual_unbalance.h"

namespace rotekar::advice {
namespace {

RotorData TextbookRotor() {
    RotorData r;
    r.massKg = 200.0;
    r.speedRpm = 3000.0;
    r.gradeMmPerS = 6.3;
    r.radiusMm = {100.0, 200.0, 300.0};
    return r;
}

struct AllowanceCase {
    const char* name;
    std::optional<std::array<double, PlaneCount>> shares;
    std::array<double, PlaneCount> expected;
};

// A 200 kg fan rotor at 3000 rpm, grade G 6.3: U_per = 9549 · 6.3 · 200 / 3000
// = 60158.7 · 200 / 3000 = 12 031 740 / 3000 = 4010.58 g·mm.
const AllowanceCase kAllowanceCases[] = {
    // Equal thirds: 4010.58 / 3 = 1336.86 each.
    {"EqualThirdsByDefault", std::nullopt, {1336.86, 1336.86, 1336.86}},
    // Shares 1 : 2 : 1 of 4: 1002.645, 2005.29, 1002.645.
    {"SharesOneTwoOne", std::array<double, 3>{1.0, 2.0, 1.0}, {1002.645, 2005.29, 1002.645}},
    // Shares need not add up to 1; a plane may get none.
    {"SharesHalfHalfNone", std::array<double, 3>{0.5, 0.5, 0.0}, {2005.29, 2005.29, 0.0}},
};

TEST(IsoTolerance, TextbookRotor) {
    EXPECT_NEAR(PermissibleUnbalance(TextbookRotor()), 4010.58, 1e-9);
}

TEST(IsoTolerance, SplitBetweenThePlanes) {
    for (const AllowanceCase& c : kAllowanceCases) {
        RotorData r = TextbookRotor();
        r.planeShares = c.shares;
        ASSERT_FALSE(CheckRotor(r).has_value()) << c.name;
        const std::array<double, PlaneCount> a = PlaneAllowances(r);
        for (int k = 0; k < PlaneCount; ++k)
            EXPECT_NEAR(a[k], c.expected[k], 1e-9) << c.name << " plane " << k + 1;
    }
}

struct RefusedRotorCase {
    const char* name;
    void (*spoil)(RotorData&);
};

const RefusedRotorCase kRefusedRotors[] = {
    {"NoMass", [](RotorData& r) { r.massKg = 0.0; }},
    {"NegativeSpeed", [](RotorData& r) { r.speedRpm = -3000.0; }},
    {"NoGrade", [](RotorData& r) { r.gradeMmPerS = 0.0; }},
    {"InfiniteGrade", [](RotorData& r) { r.gradeMmPerS = INFINITY; }},
    {"ZeroRadius", [](RotorData& r) { r.radiusMm[2] = 0.0; }},
    {"NegativeShare",
     [](RotorData& r) {
         r.planeShares = std::array<double, 3>{1, -1, 1};
     }},
    {"AllSharesZero",
     [](RotorData& r) {
         r.planeShares = std::array<double, 3>{0, 0, 0};
     }},
    {"NanShare",
     [](RotorData& r) {
         r.planeShares = std::array<double, 3>{1, NAN, 1};
     }},
};

TEST(IsoTolerance, RefusesImpossibleRotors) {
    for (const RefusedRotorCase& c : kRefusedRotors) {
        RotorData r = TextbookRotor();
        c.spoil(r);
        EXPECT_TRUE(CheckRotor(r).has_value()) << c.name;
    }
}

// A table per gram that is diagonal: 0.1 at 0°, 0.2 at 90°, 0.05 at 180°.
JobReadings DiagonalJob() {
    ComplexMatrix c = ComplexMatrix::Zero();
    c(0, 0) = ReadingVector(0.1, 0.0);
    c(1, 1) = ReadingVector(0.2, 90.0);
    c(2, 2) = ReadingVector(0.05, 180.0);
    const UnitInfluence table = UnitInfluenceFromMatrix(c, {50.0, 50.0, 50.0});
    return ReadingsOnStoredTable(table, ComplexVector::Constant(Complex(4.0, 0.0)));
}

struct VerdictCase {
    const char* name;
    std::array<double, PlaneCount> checkAmplitude; // phases 0°, 90°, 0°
    Accuracy accuracy;
    std::array<Verdict, PlaneCount> planes;
    Verdict job;
};

// u = C⁻¹·V(c): plane 1 |1 / 0.1| = 10 g at 100 mm, plane 2 |2i / 0.2i| = 10 g at 200 mm,
// plane 3 |0.5 / −0.05| = 10 g at 300 mm: 1000, 2000 and 3000 g·mm against 1336.86 each.
const VerdictCase kVerdictCases[] = {
    {"ExactReadings",
     {1.0, 2.0, 0.5},
     {0.0, 0.0},
     {Verdict::Within, Verdict::Over, Verdict::Over},
     Verdict::Over},
    {"SmallErrorsChangeNothing",
     {1.0, 2.0, 0.5},
     {1.0, 1.0},
     {Verdict::Within, Verdict::Over, Verdict::Over},
     Verdict::Over},
    // Plane 1 at 1300 g·mm, 3 % under its allowance: readings within 5 %/5° put it over in
    // more than one copy of the job in twenty. Plane 3's reading of 0.05 against run 1's 4 at
    // its sensor: the worst-case bound reaches past 1336.86, but errors that fall as they
    // will keep its 95th percentile under it (the bound's verdict was undecided).
    {"CloseToTheLimitIsUndecided",
     {1.3, 0.2, 0.05},
     {5.0, 5.0},
     {Verdict::Undecided, Verdict::Within, Verdict::Within},
     Verdict::Undecided},
    // Plane 1 at 1400 g·mm, 5 % over: not over in every copy either.
    {"JustOverIsUndecided",
     {1.4, 0.2, 0.05},
     {5.0, 5.0},
     {Verdict::Undecided, Verdict::Within, Verdict::Within},
     Verdict::Undecided},
    // The bound's verdict on plane 3 was undecided here, and so the job's.
    {"AllWithinAtFivePercent",
     {0.5, 0.2, 0.05},
     {5.0, 5.0},
     {Verdict::Within, Verdict::Within, Verdict::Within},
     Verdict::Within},
    {"AllWithin",
     {0.5, 0.2, 0.05},
     {1.0, 1.0},
     {Verdict::Within, Verdict::Within, Verdict::Within},
     Verdict::Within},
    // 1.5 and 2.2 times the allowance: over in every copy at 10 %/10°.
    {"FarOverAtTenPercent",
     {1.0, 2.0, 0.5},
     {10.0, 10.0},
     {Verdict::Within, Verdict::Over, Verdict::Over},
     Verdict::Over},
};

TEST(ResidualUnbalance, VerdictPerPlaneAndJob) {
    const JobReadings job = DiagonalJob();
    for (const VerdictCase& c : kVerdictCases) {
        ComplexVector check;
        check << ReadingVector(c.checkAmplitude[0], 0.0), ReadingVector(c.checkAmplitude[1], 90.0),
            ReadingVector(c.checkAmplitude[2], 0.0);
        const ToleranceCheck t = JudgeTolerance(job, check, TextbookRotor(), c.accuracy);
        EXPECT_NEAR(t.permissibleGmm, 4010.58, 1e-9) << c.name;
        const std::array<double, 3> radius{100.0, 200.0, 300.0};
        for (int k = 0; k < PlaneCount; ++k) {
            const double expected =
                c.checkAmplitude[k] / std::abs(job.trialRuns[k](k) - 4.0) * 50.0 * radius[k];
            EXPECT_NEAR(t.planes[k].residualGmm, expected, 1e-9 * expected) << c.name;
            EXPECT_LE(t.planes[k].residualLowGmm, t.planes[k].residualHighGmm) << c.name;
            // The 90 % range holds the residual of the readings as read.
            EXPECT_LE(t.planes[k].residualLowGmm, t.planes[k].residualGmm) << c.name;
            EXPECT_GE(t.planes[k].residualHighGmm, t.planes[k].residualGmm) << c.name;
            // At 10 %/10° no bound holds, and the verdict does not need one.
            EXPECT_EQ(t.planes[k].residualBoundGmm.has_value(), c.accuracy.amplitudePercent < 10.0)
                << c.name;
            if (t.planes[k].residualBoundGmm) {
                EXPECT_LE(*t.planes[k].residualLowerBoundGmm, t.planes[k].residualGmm) << c.name;
                EXPECT_GE(*t.planes[k].residualBoundGmm, t.planes[k].residualGmm) << c.name;
            }
            EXPECT_EQ(t.planes[k].verdict, c.planes[k]) << c.name << " plane " << k + 1;
        }
        EXPECT_EQ(t.verdict, c.job) << c.name;
    }
}

// The bounds against the truth: readings taken as off by the worst factors (1 ± A)·e^(±iB),
// each reading on its own, the true residual computed from the true readings. It must stay
// within the bounds every time; the 95th percentile of seeded copies, which the verdict reads,
// is passed by some of these corners: it is a coverage range, not a bound, and a verdict
// from it can be wrong in a small share of jobs (bench/job_campaign.cpp counts them).
struct BoundCase {
    const char* name;
    std::array<double, PlaneCount> checkAmplitude; // phases 0°, 90°, 0°
    Accuracy accuracy;
    Accuracy repeatability;
};

const BoundCase kBoundCases[] = {
    {"FivePercent", {0.5, 0.2, 0.05}, {5.0, 5.0}, {0.0, 0.0}},
    {"TwoPercent", {1.3, 0.2, 0.5}, {2.0, 2.0}, {0.0, 0.0}},
    {"TenPercentTwoDegrees", {0.5, 1.0, 0.2}, {10.0, 2.0}, {0.0, 0.0}},
    {"WithRepeatability", {0.5, 0.2, 0.05}, {2.0, 2.0}, {3.0, 3.0}},
};

// The two readings of "within ±A %, ±B°" for a true value around the value as read.
enum class Convention {
    TrueAroundReading, // true = read·(1 + a)·e^(ib)
    ReadingAroundTrue, // read = true·(1 + a)·e^(ib)
};

// A corner of the accuracy for one reading.
Complex TrueOf(Complex read, const Accuracy& a, Convention convention, std::mt19937_64& g) {
    const double amplitude = (g() & 1 ? 1.0 : -1.0) * a.amplitudePercent / 100.0;
    const double phase = (g() & 1 ? 1.0 : -1.0) * a.phaseDegrees / DegreesPerRadian;
    const Complex factor = (1.0 + amplitude) * std::polar(1.0, phase);
    return convention == Convention::TrueAroundReading ? read * factor : read / factor;
}

TEST(ResidualUnbalance, BoundsHoldForEveryReadingWithinTheAccuracy) {
    const JobReadings job = DiagonalJob();
    for (const BoundCase& c : kBoundCases) {
        ComplexVector check;
        check << ReadingVector(c.checkAmplitude[0], 0.0), ReadingVector(c.checkAmplitude[1], 90.0),
            ReadingVector(c.checkAmplitude[2], 0.0);
        const ToleranceCheck t = JudgeTolerance(job, check, TextbookRotor(), c.accuracy,
                                                ToleranceSeed, ToleranceDraws, c.repeatability);
        AdviceSettings settings;
        settings.accuracy = c.accuracy;
        settings.repeatability = c.repeatability;
        const Accuracy worst = CombinedAccuracy(settings);
        std::mt19937_64 g(5);
        std::array<double, PlaneCount> highest{};
        // Both readings of the accuracy, by turns: the bound is homogeneous of degree 0 in the
        // readings, so ε around the reading covers the reading around the true value too.
        for (int draw = 0; draw < 20000; ++draw) {
            const Convention convention =
                draw % 2 == 0 ? Convention::TrueAroundReading : Convention::ReadingAroundTrue;
            JobReadings truth = job;
            for (int d = 0; d < PlaneCount; ++d) {
                truth.tableRunOne(d) = TrueOf(job.tableRunOne(d), worst, convention, g);
                for (int k = 0; k < PlaneCount; ++k)
                    truth.trialRuns[k](d) = TrueOf(job.trialRuns[k](d), worst, convention, g);
            }
            ComplexVector trueCheck;
            for (int d = 0; d < PlaneCount; ++d)
                trueCheck(d) = TrueOf(check(d), worst, convention, g);
            const ComplexVector u = ResidualUnbalance(TableOf(truth), trueCheck);
            for (int k = 0; k < PlaneCount; ++k) {
                const double gmm = std::abs(u(k)) * TextbookRotor().radiusMm[k];
                highest[k] = std::max(highest[k], gmm);
                ASSERT_TRUE(t.planes[k].residualBoundGmm.has_value()) << c.name;
                EXPECT_LE(gmm, *t.planes[k].residualBoundGmm * (1.0 + 1e-12)) << c.name;
                EXPECT_GE(gmm, *t.planes[k].residualLowerBoundGmm * (1.0 - 1e-12)) << c.name;
            }
        }
        bool percentilePassed = false;
        for (int k = 0; k < PlaneCount; ++k)
            percentilePassed = percentilePassed || highest[k] > t.planes[k].residualHighGmm;
        EXPECT_TRUE(percentilePassed) << c.name;
    }
}

// Where the readings cannot bound the residual (ρ ≥ 1), no bound is shown; the verdict, from
// the 90 % range, is undecided here because that range is as wide as the errors.
TEST(ResidualUnbalance, NoBoundNoVerdict) {
    const JobReadings job = DiagonalJob();
    const ComplexVector check = ComplexVector::Constant(Complex(0.5, 0.0));
    const ToleranceCheck t = JudgeTolerance(job, check, TextbookRotor(), Accuracy{60.0, 60.0});
    EXPECT_GE(t.spectralRadius, 1.0);
    for (int k = 0; k < PlaneCount; ++k) {
        EXPECT_FALSE(t.planes[k].residualBoundGmm.has_value());
        EXPECT_EQ(t.planes[k].verdict, Verdict::Undecided);
    }
    EXPECT_EQ(t.verdict, Verdict::Undecided);
}

// A copy whose table has no inverse has no residual: it counts as 0 for the 5th percentile and
// as infinite for the 95th, so that it only widens the range. With exact readings on a table
// whose third column is 0 every copy is such a one: the range is 0 to infinity, and no plane
// is judged within or over.
TEST(ResidualUnbalance, CopiesWithoutInverseWidenTheRange) {
    ComplexMatrix c = ComplexMatrix::Zero();
    c(0, 0) = ReadingVector(0.1, 0.0);
    c(1, 1) = ReadingVector(0.2, 90.0);
    const UnitInfluence table = UnitInfluenceFromMatrix(c, {50.0, 50.0, 50.0});
    const JobReadings job =
        ReadingsOnStoredTable(table, ComplexVector::Constant(Complex(4.0, 0.0)));
    ComplexVector check;
    check << ReadingVector(0.5, 0.0), ReadingVector(0.2, 90.0), ReadingVector(0.05, 0.0);
    const ToleranceCheck t =
        JudgeTolerance(job, check, TextbookRotor(), Accuracy{0.0, 0.0}, ToleranceSeed, 100);
    EXPECT_EQ(t.singularDraws, 100);
    for (int k = 0; k < PlaneCount; ++k) {
        EXPECT_EQ(t.planes[k].residualLowGmm, 0.0) << "plane " << k + 1;
        EXPECT_EQ(t.planes[k].residualHighGmm, INFINITY) << "plane " << k + 1;
        EXPECT_EQ(t.planes[k].verdict, Verdict::Undecided) << "plane " << k + 1;
    }
    EXPECT_EQ(t.verdict, Verdict::Undecided);
}

// With no tolerance there is no verdict: a rotor whose U_per leaves the range of numbers (or
// falls to 0) would otherwise pass (or fail) every plane against an allowance of infinity.
struct NoToleranceCase {
    const char* name;
    double massKg, speedRpm, gradeMmPerS;
    std::optional<std::array<double, PlaneCount>> shares;
};

const NoToleranceCase kNoTolerance[] = {
    {"BeyondTheRange", 1e308, 1e-308, 1e308, std::nullopt},
    {"BelowTheRange", 1e-308, 1e308, 1e-308, std::nullopt},
};

TEST(ResidualUnbalance, NoToleranceNoVerdict) {
    const JobReadings job = DiagonalJob();
    ComplexVector check;
    check << ReadingVector(0.5, 0.0), ReadingVector(0.2, 90.0), ReadingVector(0.05, 0.0);
    for (const NoToleranceCase& c : kNoTolerance) {
        RotorData rotor = TextbookRotor();
        rotor.massKg = c.massKg;
        rotor.speedRpm = c.speedRpm;
        rotor.gradeMmPerS = c.gradeMmPerS;
        rotor.planeShares = c.shares;
        ASSERT_FALSE(CheckRotor(rotor)) << c.name;
        const ToleranceCheck t = JudgeTolerance(job, check, rotor, Accuracy{1.0, 1.0});
        for (int k = 0; k < PlaneCount; ++k) {
            EXPECT_EQ(t.planes[k].verdict, Verdict::NoTolerance) << c.name << " plane " << k + 1;
            // The residual itself is still measured.
            EXPECT_GT(t.planes[k].residualGmm, 0.0) << c.name;
        }
        EXPECT_EQ(t.verdict, Verdict::NoTolerance) << c.name;
    }
}

// A plane's share of a finite U_per stays finite, however large the shares are written.
TEST(IsoTolerance, LargeSharesKeepAFiniteAllowance) {
    RotorData rotor = TextbookRotor();
    rotor.planeShares = std::array<double, PlaneCount>{1e308, 1.0, 0.5e308};
    ASSERT_FALSE(CheckRotor(rotor));
    const std::array<double, PlaneCount> allowance = PlaneAllowances(rotor);
    const double total = PermissibleUnbalance(rotor);
    EXPECT_NEAR(allowance[0], total * 2 / 3, 1e-9 * total);
    EXPECT_NEAR(allowance[2], total / 3, 1e-9 * total);
}

// The verdict's bounds take ε around the reading (advice_settings_test holds the cases of
// ReadingRelativeError itself): |1.1·e^(i10°) − 1| = 0.20838 at 10 %/10°, not one reading's
// 0.21472 around the true value, 1 / 0.9 at 10°, which would only widen the bounds.
TEST(ResidualUnbalance, ReadingErrorIsTheCornerAroundTheReading) {
    const JobReadings job = DiagonalJob();
    const ComplexVector check = ComplexVector::Constant(Complex(0.5, 0.0));
    const ToleranceCheck t = JudgeTolerance(job, check, TextbookRotor(), Accuracy{10.0, 10.0});
    EXPECT_NEAR(t.readingError, 0.20838172514196696, 1e-15);
}

} // namespace
} // namespace rotekar::advice
