// The diagnosis of a check run on constructed jobs: each mistake made on the rotor, with the
// check run computed from the true rotor, must be named with its plane; correct placement
// must be left alone.
#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include <Eigen/QR>
#include <gtest/gtest.h>

#include "check_advice.h"
#include "diagnosis.h"
#include "synthetic_job.h"

namespace rotekar::advice {
namespace {

const std::array<double, PlaneCount> kTrialGrams{50.0, 80.0, 120.0};

// WellSeparated's correction: 33.33 % at 190°, 30 % at 140°, 62.5 % at 330°; no angle near 0°
// or 180°, so mirrored angles do move every weight.
JobReadings TrueReadings() {
    const BalancingJob job = test::BuildJob(test::WellSeparated);
    return ReadingsOfJob(job.sheet, kTrialGrams);
}

ComplexVector Weights(const JobReadings& r) {
    return *SolveWeights(TableOf(r), r.runOne);
}

struct MistakeCase {
    const char* name;
    Mistake made;
};

const MistakeCase kMistakes[] = {
    {"Mirrored", {Cause::AnglesMirrored, -1, -1}},
    {"PlanesOneAndTwoExchanged", {Cause::WrongPlane, 0, 1}},
    {"PlanesTwoAndThreeExchanged", {Cause::WrongPlane, 1, 2}},
    {"PlanesOneAndThreeExchanged", {Cause::WrongPlane, 0, 2}},
    {"SensorOneTurnedAfterRunOne", {Cause::SensorReversed, 0, -1}},
    {"SensorTwoTurnedAfterRunOne", {Cause::SensorReversed, 1, -1}},
    {"SensorThreeTurnedAfterRunOne", {Cause::SensorReversed, 2, -1}},
    {"TrialWeightOneLeft", {Cause::TrialWeightLeft, 0, -1}},
    {"TrialWeightThreeLeft", {Cause::TrialWeightLeft, 2, -1}},
};

void PrintTo(const MistakeCase& c, std::ostream* os) {
    *os << c.name;
}

// The job as the technician recorded it and the check run the true rotor gives, each built
// here from the physics, not from the diagnosis' own predictions.
struct MadeJob {
    JobReadings recorded;
    ComplexVector fitted;
    ComplexVector check;
};

MadeJob Make(const Mistake& m) {
    const JobReadings truth = TrueReadings();
    const ComplexMatrix c = TableOf(truth);
    MadeJob j{truth, ComplexVector::Zero(), ComplexVector::Zero()};
    if (m.cause == Cause::SensorReversed)
        j.recorded.runOne(m.plane) *= -1.0;
    j.fitted = Weights(j.recorded);
    ComplexVector onRotor = j.fitted;
    switch (m.cause) {
    case Cause::AnglesMirrored:
        // A piece meant for θ sits at 360° − θ: m·e^(−i(360° − θ)) = m·e^(iθ).
        for (int k = 0; k < PlaneCount; ++k)
            onRotor(k) = std::polar(std::abs(j.fitted(k)), -std::arg(j.fitted(k)));
        break;
    case Cause::WrongPlane:
        onRotor(m.plane) = j.fitted(m.otherPlane);
        onRotor(m.otherPlane) = j.fitted(m.plane);
        break;
    case Cause::TrialWeightLeft:
        onRotor(m.plane) += kTrialGrams[m.plane]; // at position 0
        break;
    default:
        break;
    }
    j.check = truth.runOne + c * onRotor;
    return j;
}

class DiagnosisTest : public ::testing::TestWithParam<MistakeCase> {};

TEST_P(DiagnosisTest, NamesTheMistakeAndItsPlane) {
    const MistakeCase& c = GetParam();
    const MadeJob j = Make(c.made);
    const Diagnosis d = Diagnose(j.recorded, j.fitted, j.check, Accuracy{5.0, 5.0});
    EXPECT_EQ(CauseKey(d.named.cause), CauseKey(c.made.cause));
    EXPECT_EQ(d.named.plane, c.made.plane);
    EXPECT_EQ(d.named.otherPlane, c.made.otherPlane);
    EXPECT_GT(d.correct.misfit, RejectLimit);
    EXPECT_FALSE(d.unexplained);
}

INSTANTIATE_TEST_SUITE_P(Mistakes, DiagnosisTest, ::testing::ValuesIn(kMistakes),
                         [](const auto& info) { return std::string(info.param.name); });

// The residual left is C⁻¹·V(c): with a sensor reversed in run 1 the recorded table is wrong
// in that sensor's row, so the tolerance must be judged on run 1 as it truly was, once the
// diagnosis has named the sensor; judged on the recorded table, the residual (and with it the
// verdict) is off.
TEST(Diagnosis, TheToleranceOfAReversedSensorIsJudgedOnRunOneTurnedBack) {
    RotorData rotor;
    rotor.massKg = 500.0;
    rotor.speedRpm = 1500.0;
    rotor.gradeMmPerS = 6.3;
    rotor.radiusMm = {450.0, 450.0, 450.0};
    for (int sensor = 0; sensor < PlaneCount; ++sensor) {
        const Mistake made{Cause::SensorReversed, sensor, -1};
        // The weights from the wrong table leave an unbalance the check run shows.
        const MadeJob j = Make(made);
        const JobReadings truth = ReadingsUnder(made, j.recorded);
        const CheckAdvice a =
            AdviseCheckRun(j.recorded, j.fitted, j.check, rotor, true, Accuracy{1.0, 1.0});
        ASSERT_EQ(CauseKey(a.diagnosis.named.cause), "sensor_reversed") << sensor;
        ASSERT_EQ(a.diagnosis.named.plane, sensor);
        ASSERT_TRUE(a.tolerance) << sensor;
        const ComplexVector left = ResidualUnbalance(TableOf(truth), j.check);
        const ComplexVector recorded = ResidualUnbalance(TableOf(j.recorded), j.check);
        double apart = 0.0;
        for (int k = 0; k < PlaneCount; ++k) {
            const double expected = std::abs(left(k)) * rotor.radiusMm[k];
            EXPECT_NEAR(a.tolerance->planes[k].residualGmm, expected, 1e-9 * expected)
                << "sensor " << sensor << " plane " << k;
            apart = std::max(apart, std::abs(std::abs(recorded(k)) - std::abs(left(k))) /
                                        std::abs(left(k)));
        }
        // The case shows the fault: the recorded table's residual is far from the truth.
        EXPECT_GT(apart, 0.1) << sensor;
    }
}

struct CleanCase {
    const char* name;
    double amplitudeShare; // the check run's readings off by this share
    double phaseDegrees;
};

const CleanCase kClean[] = {
    {"Exact", 0.0, 0.0},
    {"CheckRunOffWithinAccuracy", 0.04, 4.0},
};

TEST(Diagnosis, CorrectPlacementNamesNothing) {
    for (const CleanCase& c : kClean) {
        const MadeJob j = Make({});
        // The exact correction leaves nothing: give the check run a residual of 10 % of run 1.
        const ComplexVector check = 0.1 * j.recorded.runOne * (1.0 + c.amplitudeShare) *
                                    std::polar(1.0, c.phaseDegrees / DegreesPerRadian);
        const ComplexVector fitted = *SolveWeights(TableOf(j.recorded), j.recorded.runOne - check);
        const Diagnosis d = Diagnose(j.recorded, fitted, check, Accuracy{5.0, 5.0});
        EXPECT_EQ(CauseKey(d.named.cause), "none") << c.name;
        EXPECT_FALSE(d.unexplained) << c.name;
    }
}

// A reversed sensor moves the check run at its own sensor only. With the accuracy chosen so
// that the mistake lies δ reading errors from correct placement, an exact check run gives
// χ²(none) ≈ δ² and χ²(mistake) = 0: from δ = 1.7 on the one-sided 5 % test names it, though
// χ²(none) stays under RejectLimit (a rule that first rejects correct placement over all
// three sensors names nothing); at δ = 0.8 the test cannot trust it and names nothing.
struct SeparationCase {
    const char* name;
    int sensor;
    double separation;
    bool named;
};

const SeparationCase kSeparations[] = {
    {"SensorOneClear", 0, 1.7, true},    {"SensorTwoClear", 1, 1.7, true},
    {"SensorThreeClear", 2, 1.7, true},  {"SensorOneFaint", 0, 0.8, false},
    {"SensorThreeFaint", 2, 0.8, false}, {"SensorTwoFar", 1, 6.0, true},
};

TEST(Diagnosis, AReversedSensorIsNamedOnceTheCheckRunCanTellIt) {
    for (const SeparationCase& c : kSeparations) {
        const Mistake made{Cause::SensorReversed, c.sensor, -1};
        const MadeJob j = Make(made);
        // δ scales as 1/s: measure it at 5 %/5° and scale the accuracy to the wanted δ.
        const Accuracy base{5.0, 5.0};
        const MistakeFit right = FitMistake(made, j.recorded, j.fitted, j.check, base);
        const MistakeFit none = FitMistake({}, j.recorded, j.fitted, j.check, base);
        const double scale = Separation(right, none) / c.separation;
        const Accuracy accuracy{5.0 * scale, 5.0 * scale};
        const Diagnosis d = Diagnose(j.recorded, j.fitted, j.check, accuracy);
        int fits = 0;
        for (const MistakeFit& f : d.fits) {
            if (f.mistake.cause != made.cause || f.mistake.plane != made.plane)
                continue;
            ++fits;
            EXPECT_NEAR(f.separation, c.separation, 1e-9) << c.name;
            EXPECT_NEAR(f.misfit, 0.0, 1e-9) << c.name;
        }
        EXPECT_EQ(fits, 1) << c.name;
        EXPECT_EQ(CauseKey(d.named.cause), c.named ? "sensor_reversed" : "none") << c.name;
        if (c.named) {
            EXPECT_EQ(d.named.plane, c.sensor) << c.name;
        }
        if (c.separation < 2.0) {
            EXPECT_LT(d.correct.misfit, RejectLimit) << c.name;
        }
    }
}

// Without a mistake, each candidate, at any separation, is taken for the check run in at most
// 5 % of jobs: the check run drawn around the correct prediction with the reading error the
// diagnosis assumes, over many seeded jobs, each candidate counted apart. (A job has several
// candidates; bench/job_campaign.cpp measures how often any is named.) The limit carries
// three binomial standard deviations of 2000 jobs at 5 %, 1.5 %.
TEST(Diagnosis, EachCandidateIsTakenForCorrectPlacementInAtMostFivePercent) {
    const MadeJob j = Make({});
    const ComplexVector exact = 0.1 * j.recorded.runOne;
    const ComplexVector fitted = *SolveWeights(TableOf(j.recorded), j.recorded.runOne - exact);
    for (double share : {0.2, 0.5, 1.0, 3.0}) {
        // The accuracy that puts a reversed first sensor `share` of SeparationLimit away.
        const Accuracy base{5.0, 5.0};
        const MistakeFit sensor =
            FitMistake({Cause::SensorReversed, 0, -1}, j.recorded, fitted, exact, base);
        const MistakeFit none = FitMistake({}, j.recorded, fitted, exact, base);
        const double scale = Separation(sensor, none) / (share * SeparationLimit);
        const Accuracy accuracy{5.0 * scale, 5.0 * scale};
        const MistakeFit spread = FitMistake({}, j.recorded, fitted, exact, accuracy);
        std::mt19937_64 generator(7);
        std::normal_distribution<double> normal;
        const int jobs = 2000;
        std::vector<int> taken(CandidateMistakes(j.recorded).size(), 0);
        for (int n = 0; n < jobs; ++n) {
            ComplexVector check = exact;
            for (int d = 0; d < PlaneCount; ++d)
                check(d) += std::sqrt(spread.variance(d) / 2.0) *
                            Complex(normal(generator), normal(generator));
            const Diagnosis d = Diagnose(j.recorded, fitted, check, accuracy);
            for (std::size_t i = 0; i < d.fits.size(); ++i)
                taken[i] += Tells(d.fits[i], d.correct);
        }
        for (std::size_t i = 0; i < taken.size(); ++i)
            EXPECT_LE(taken[i], jobs * 65 / 1000) << "candidate " << i << " at " << share;
    }
}

// The run-to-run repeatability adds its variance to every reading's: the misfit falls by
// s²(accuracy) / (s²(accuracy) + s²(repeatability)).
TEST(Diagnosis, RepeatabilityWidensTheReadingError) {
    const MadeJob j = Make({Cause::AnglesMirrored, -1, -1});
    const Accuracy accuracy{5.0, 5.0};
    const Diagnosis alone = Diagnose(j.recorded, j.fitted, j.check, accuracy);
    for (const Accuracy repeatability :
         {Accuracy{0.0, 0.0}, Accuracy{5.0, 5.0}, Accuracy{2.0, 8.0}, Accuracy{10.0, 0.0}}) {
        const Diagnosis d = Diagnose(j.recorded, j.fitted, j.check, accuracy, repeatability);
        const double s2 = RelativeReadingVariance(accuracy);
        const double factor = s2 / (s2 + RelativeReadingVariance(repeatability));
        EXPECT_NEAR(d.correct.misfit, alone.correct.misfit * factor, 1e-9 * alone.correct.misfit);
        for (std::size_t i = 0; i < d.fits.size(); ++i)
            EXPECT_NEAR(d.fits[i].misfit, alone.fits[i].misfit * factor,
                        1e-9 * (1.0 + alone.fits[i].misfit));
    }
}

TEST(Diagnosis, ACheckRunNoMistakeExplainsIsUnexplained) {
    const MadeJob j = Make({});
    ComplexVector check;
    check << Complex(3.0, 1.0), Complex(-2.0, 0.5), Complex(0.0, 4.0);
    const Diagnosis d = Diagnose(j.recorded, j.fitted, check, Accuracy{5.0, 5.0});
    EXPECT_EQ(CauseKey(d.named.cause), "none");
    EXPECT_TRUE(d.unexplained);
}

TEST(Diagnosis, AMirrorThatMovesNothingIsNotNamed) {
    // Weights at 0° and 180° only: counted either way they sit in the same place.
    const MadeJob base = Make({});
    ComplexVector fitted;
    fitted << Complex(20.0, 0.0), Complex(-15.0, 0.0), Complex(40.0, 0.0);
    const ComplexVector check = base.recorded.runOne + TableOf(base.recorded) * fitted;
    const Diagnosis d = Diagnose(base.recorded, fitted, check, Accuracy{5.0, 5.0});
    EXPECT_EQ(CauseKey(d.named.cause), "none");
}

TEST(Diagnosis, StoredTableHasNoTrialWeightToLeave) {
    const JobReadings truth = TrueReadings();
    const UnitInfluence stored = UnitInfluenceFromMatrix(TableOf(truth), kTrialGrams);
    for (const Mistake& m : CandidateMistakes(ReadingsOnStoredTable(stored, truth.runOne)))
        EXPECT_NE(m.cause, Cause::TrialWeightLeft);
    int left = 0;
    for (const Mistake& m : CandidateMistakes(truth))
        left += m.cause == Cause::TrialWeightLeft;
    EXPECT_EQ(left, PlaneCount);
}

// A fitted cause on a constructed job: the check run the true rotor gives with one weight
// acting k times as strongly (at the wrong radius), or with every phase of the check run turned
// by φ. The correction is made half as large as fitted so that the check run keeps half of
// run 1: a turn of a check run near zero moves nothing.
struct FittedCase {
    const char* name;
    Cause cause;
    int plane;
    double scale;
    double angleDegrees;
};

const FittedCase kFitted[] = {
    {"PlaneOneWeightActsOneAndAHalfTimes", Cause::WeightScale, 0, 1.5, 0.0},
    {"PlaneTwoWeightActsTwoThirds", Cause::WeightScale, 1, 2.0 / 3.0, 0.0},
    {"PlaneThreeWeightActsTwice", Cause::WeightScale, 2, 2.0, 0.0},
    {"PlaneThreeWeightActsAFifth", Cause::WeightScale, 2, 0.2, 0.0},
    {"CheckRunTurnedForty", Cause::ReferenceShift, -1, 1.0, 40.0},
    {"CheckRunTurnedMinusNinety", Cause::ReferenceShift, -1, 1.0, -90.0},
    {"CheckRunTurnedOneHundredFifty", Cause::ReferenceShift, -1, 1.0, 150.0},
};

TEST(Diagnosis, AFittedCauseIsNamedWithItsParameter) {
    for (const FittedCase& c : kFitted) {
        const JobReadings r = TrueReadings();
        const ComplexMatrix table = TableOf(r);
        const ComplexVector fitted = 0.5 * Weights(r);
        ComplexVector onRotor = fitted;
        if (c.cause == Cause::WeightScale)
            onRotor(c.plane) *= c.scale;
        const ComplexVector check =
            (r.runOne + table * onRotor) * std::polar(1.0, c.angleDegrees / DegreesPerRadian);
        const Diagnosis d = Diagnose(r, fitted, check, Accuracy{5.0, 5.0});
        EXPECT_EQ(CauseKey(d.named.cause), CauseKey(c.cause)) << c.name;
        EXPECT_EQ(d.named.plane, c.plane) << c.name;
        EXPECT_NEAR(d.named.scale, c.scale, 1e-9) << c.name;
        EXPECT_NEAR(d.named.angleDegrees, c.angleDegrees, 1e-9) << c.name;
        EXPECT_FALSE(d.unexplained) << c.name;
    }
}

// Every weight acting the same factor stronger is the table's change, not one weight's
// scale: nothing is named, and the trim from the updated table puts it right. Without the
// whole-table alternative one plane's scale was named for it.
TEST(Diagnosis, AWholeTableChangeIsNoWeightScale) {
    struct TableChange {
        const char* name;
        double factor;
        double degrees;
    };
    const TableChange changes[] = {
        {"FifteenPercentSixDegrees", 1.15, 6.0},
        {"TenPercentWeaker", 0.90, 0.0},
        {"TwentyPercentTurnedBack", 1.2, -8.0},
    };
    for (const TableChange& c : changes) {
        const JobReadings r = TrueReadings();
        const ComplexVector fitted = Weights(r);
        const ComplexVector check =
            r.runOne + TableOf(r) * fitted * std::polar(c.factor, c.degrees / DegreesPerRadian);
        const Diagnosis d = Diagnose(r, fitted, check, Accuracy{5.0, 5.0});
        EXPECT_NE(CauseKey(d.named.cause), "weight_scale") << c.name;
        EXPECT_NEAR(d.tableChangeMisfit, 0.0, 1e-9) << c.name;
    }
}

// How far one weight's scale lies from the nearest whole-table change, against an independent
// weighted least squares over the complex factor (Eigen's QR), and zero for a prediction that
// is itself a whole-table change.
TEST(Diagnosis, TableChangeSeparationIsTheDistanceToTheNearestTableChange) {
    const JobReadings r = TrueReadings();
    const ComplexVector fitted = Weights(r);
    const ComplexVector check = r.runOne + TableOf(r) * fitted;
    const MistakeFit correct = FitMistake({}, r, fitted, check, Accuracy{5.0, 5.0});
    const ComplexVector a = TableOf(r) * fitted;
    struct ScaleCase {
        const char* name;
        int plane;
        double scale;
    };
    const ScaleCase cases[] = {
        {"PlaneOneHalf", 0, 0.5}, {"PlaneTwoOneAndAHalf", 1, 1.5}, {"PlaneThreeTwice", 2, 2.0}};
    for (const ScaleCase& c : cases) {
        Mistake m{Cause::WeightScale, c.plane, -1};
        m.scale = c.scale;
        const MistakeFit candidate = FitMistake(m, r, fitted, check, Accuracy{5.0, 5.0});
        Eigen::Matrix<Complex, PlaneCount, 1> column, target;
        for (int d = 0; d < PlaneCount; ++d) {
            const double w = 1.0 / std::sqrt(correct.variance(d));
            column(d) = w * a(d);
            target(d) = w * (candidate.predicted(d) - correct.predicted(d));
        }
        const Eigen::Matrix<Complex, 1, 1> factor = column.colPivHouseholderQr().solve(target);
        const double expected = (target - column * factor(0)).norm();
        EXPECT_GT(expected, 0.1) << c.name; // one plane's scale is no whole-table change here
        EXPECT_NEAR(TableChangeSeparation(candidate, r, fitted, correct), expected,
                    1e-9 * (1.0 + expected))
            << c.name;
    }
    MistakeFit tableChange = correct;
    tableChange.predicted = correct.predicted + Complex(0.15, 0.06) * a;
    EXPECT_NEAR(TableChangeSeparation(tableChange, r, fitted, correct), 0.0, 1e-9);
}

// On the clean job the fitted causes fit k = 1 and φ = 0 and are not taken.
TEST(Diagnosis, FittedCausesStayAtOneAndZeroOnACleanJob) {
    const JobReadings r = TrueReadings();
    const ComplexVector fitted = 0.5 * Weights(r);
    const ComplexVector check = r.runOne + TableOf(r) * fitted;
    const Diagnosis d = Diagnose(r, fitted, check, Accuracy{5.0, 5.0});
    EXPECT_EQ(CauseKey(d.named.cause), "none");
    EXPECT_FALSE(d.unexplained);
    int fittedCandidates = 0;
    for (const MistakeFit& f : d.fits) {
        if (!HasFittedParameter(f.mistake.cause))
            continue;
        ++fittedCandidates;
        EXPECT_NEAR(f.mistake.scale, 1.0, 1e-9);
        EXPECT_NEAR(f.mistake.angleDegrees, 0.0, 1e-9);
        EXPECT_FALSE(Tells(f, d.correct));
    }
    EXPECT_EQ(fittedCandidates, PlaneCount + 1);
}

// A weight acting the other way round is no scale: k is held at MinimumScale.
TEST(Diagnosis, AScaleIsKeptPositive) {
    const JobReadings r = TrueReadings();
    const ComplexVector fitted = 0.5 * Weights(r);
    ComplexVector onRotor = fitted;
    onRotor(1) *= -1.0;
    const ComplexVector check = r.runOne + TableOf(r) * onRotor;
    const Diagnosis d = Diagnose(r, fitted, check, Accuracy{5.0, 5.0});
    for (const MistakeFit& f : d.fits) {
        if (f.mistake.cause == Cause::WeightScale) {
            EXPECT_GE(f.mistake.scale, MinimumScale);
        }
    }
}

// The thresholds on seeded clean jobs whose every reading is off uniformly within the accuracy,
// as in the field: a cause named (a false alarm) and `unexplained` each in at most 5 %. A
// statistical test with a fixed seed: 1000 jobs per accuracy, and the count may reach the
// binomial's 99.9 % point at 5 %, 71, before the stated level counts as broken.
TEST(Diagnosis, CleanJobsRaiseFalseAlarmsAndUnexplainedAtMostFivePercent) {
    const JobReadings truth = TrueReadings();
    const ComplexMatrix table = TableOf(truth);
    for (const Accuracy& accuracy : {Accuracy{5.0, 5.0}, Accuracy{10.0, 10.0}}) {
        std::mt19937_64 generator(24);
        const int jobs = 1000;
        int named = 0, unexplained = 0;
        for (int n = 0; n < jobs; ++n) {
            const JobReadings recorded = PerturbReadings(truth, accuracy, generator);
            const std::optional<ComplexVector> fitted =
                SolveWeights(TableOf(recorded), recorded.runOne);
            ASSERT_TRUE(fitted.has_value());
            const ComplexVector check =
                PerturbReadings(ComplexVector(truth.runOne + table * *fitted), accuracy, generator);
            const Diagnosis d = Diagnose(recorded, *fitted, check, accuracy);
            named += d.named.cause != Cause::None;
            unexplained += d.unexplained;
        }
        EXPECT_LE(named, 71) << accuracy.amplitudePercent;
        EXPECT_LE(unexplained, 71) << accuracy.amplitudePercent;
    }
}

// The 5 % point of Gamma(3, 1), the distribution of χ² under complex normal errors.
TEST(Diagnosis, RejectLimitIsTheFivePercentPointOfThreeUnitExponentials) {
    const double x = RejectLimit;
    EXPECT_NEAR(std::exp(-x) * (1.0 + x + x * x / 2.0), 0.05, 1e-4);
}

TEST(Diagnosis, KeysAreStable) {
    EXPECT_EQ(CauseKey(Cause::None), "none");
    EXPECT_EQ(CauseKey(Cause::AnglesMirrored), "angles_mirrored");
    EXPECT_EQ(CauseKey(Cause::WrongPlane), "wrong_plane");
    EXPECT_EQ(CauseKey(Cause::SensorReversed), "sensor_reversed");
    EXPECT_EQ(CauseKey(Cause::TrialWeightLeft), "trial_weight_left");
    EXPECT_EQ(CauseKey(Cause::WeightScale), "weight_scale");
    EXPECT_EQ(CauseKey(Cause::ReferenceShift), "reference_shift");
}

} // namespace
} // namespace rotekar::advice
