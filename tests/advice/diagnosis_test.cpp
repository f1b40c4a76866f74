// The diagnosis of a check run on constructed jobs: each mistake made on the rotor, with the
// check run computed from the true rotor, must be named with its plane; correct placement
// must be left alone.
#include <gtest/gtest.h>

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

TEST(Diagnosis, KeysAreStable) {
    EXPECT_EQ(CauseKey(Cause::None), "none");
    EXPECT_EQ(CauseKey(Cause::AnglesMirrored), "angles_mirrored");
    EXPECT_EQ(CauseKey(Cause::WrongPlane), "wrong_plane");
    EXPECT_EQ(CauseKey(Cause::SensorReversed), "sensor_reversed");
    EXPECT_EQ(CauseKey(Cause::TrialWeightLeft), "trial_weight_left");
}

} // namespace
} // namespace rotekar::advice
