// The trim: the table updated by what the check run measured, then the weights to add.
#include <gtest/gtest.h>

#include "synthetic_job.h"
#include "trim.h"
#include "trim_spread.h"

namespace rotekar::advice {
namespace {

const std::array<double, PlaneCount> kTrialGrams{50.0, 80.0, 120.0};

JobReadings Recorded() {
    return ReadingsOfJob(test::BuildJob(test::WellSeparated).sheet, kTrialGrams);
}

TEST(Trim, BroydenExplainsTheCheckRunAndKeepsOtherDirections) {
    const JobReadings r = Recorded();
    const ComplexMatrix c = TableOf(r);
    ComplexVector onRotor, check, across;
    onRotor << Complex(3.0, -1.0), Complex(0.5, 2.0), Complex(-1.0, 0.0);
    check << Complex(0.4, 0.1), Complex(-0.2, 0.3), Complex(0.1, -0.5);
    const ComplexMatrix updated = BroydenUpdate(c, r.runOne, onRotor, check);
    EXPECT_LT((updated * onRotor - (check - r.runOne)).norm(), 1e-12);
    // A direction orthogonal to the weights keeps the old coefficients.
    across << Complex(2.0, 1.0), Complex(1.0, 0.0), Complex(0.0, 0.0);
    across -= onRotor * (onRotor.dot(across) / onRotor.squaredNorm());
    EXPECT_LT((updated * across - c * across).norm(), 1e-12);
}

// The recorded table is off only along the weights' direction, as a wrong coefficient seen by
// the correction would be: one trim from the updated table lands the rotor, reusing the old
// table does not.
TEST(Trim, AnErrorAlongTheWeightsIsRemovedInOneTrim) {
    const JobReadings r = Recorded();
    const ComplexMatrix recorded = TableOf(r);
    const ComplexVector fitted = *SolveWeights(recorded, r.runOne);
    ComplexVector a;
    a << Complex(0.02, 0.01), Complex(-0.01, 0.03), Complex(0.015, -0.02);
    const ComplexMatrix truth = recorded + a * fitted.adjoint() / fitted.norm();
    const ComplexVector unbalance = *SolveWeights(truth, -r.runOne) * -1.0;
    ASSERT_LT((truth * (-unbalance) - r.runOne).norm(), 1e-9); // V(1) = C·u on the true rotor
    const ComplexVector check = r.runOne + truth * fitted;
    ASSERT_GT(check.norm(), 0.05 * r.runOne.norm());

    const Trim trim = PlanTrim(r, fitted, check, Diagnose(r, fitted, check, Accuracy{0.1, 0.1}));
    ASSERT_TRUE(trim.add.has_value());
    const ComplexVector afterTrim = r.runOne + truth * (fitted + trim.addVector);
    EXPECT_LT(afterTrim.norm(), 1e-9 * r.runOne.norm());
    EXPECT_LT((PredictAfterTrim(trim, trim.addVector)).norm(), 1e-9 * r.runOne.norm());

    const ComplexVector reuse = r.runOne + truth * (fitted + *SolveWeights(recorded, check));
    EXPECT_GT(reuse.norm(), 0.01 * r.runOne.norm());
}

// One weight at the wrong radius: the weight is wrong, not the table. The cause is named, its
// move (the weight made 1/k of what it is) leaves nothing, and the table is not updated, so
// the weights to add are those of the stored table: none.
TEST(Trim, AWeightAtTheWrongRadiusLeavesTheTableAsItIs) {
    for (const int plane : {0, 1, 2}) {
        for (const double k : {0.5, 1.6}) {
            const JobReadings r = Recorded();
            const ComplexMatrix c = TableOf(r);
            const ComplexVector fitted = *SolveWeights(c, r.runOne);
            ComplexVector onRotor = fitted;
            onRotor(plane) *= k;
            const ComplexVector check = r.runOne + c * onRotor;
            const Diagnosis d = Diagnose(r, fitted, check, Accuracy{5.0, 5.0});
            ASSERT_EQ(d.named.cause, Cause::WeightScale) << plane << " " << k;
            EXPECT_EQ(d.named.plane, plane);
            EXPECT_NEAR(d.named.scale, k, 1e-9);
            EXPECT_FALSE(TableShownWrong(d));
            const Trim trim = PlanTrim(r, fitted, check, d);
            EXPECT_FALSE(trim.updated);
            EXPECT_LT((trim.updatedTable - c).norm(), 1e-12 * c.norm());
            EXPECT_LT(trim.afterMove.norm(), 1e-9 * r.runOne.norm());
            ASSERT_TRUE(trim.add.has_value());
            for (double m : trim.add->mass)
                EXPECT_LT(m, 1e-9);
        }
    }
}

// A check run the stored table misses by more than run 1's and the check run's own reading
// errors allow shows the table wrong: the update is used. One it explains leaves it alone.
TEST(Trim, TheTableIsUpdatedOnlyWhenTheCheckRunShowsItWrong) {
    const JobReadings r = Recorded();
    const ComplexMatrix recorded = TableOf(r);
    const ComplexVector fitted = 0.5 * *SolveWeights(recorded, r.runOne);
    const ComplexVector explained = r.runOne + recorded * fitted;
    const Trim kept =
        PlanTrim(r, fitted, explained, Diagnose(r, fitted, explained, Accuracy{5.0, 5.0}));
    EXPECT_FALSE(kept.updated);
    // Every coefficient 20 % larger at a quarter turn: no weight's mistake explains that.
    ComplexMatrix drifted = recorded;
    drifted.col(0) *= Complex(1.0, 0.2);
    drifted.col(2) *= Complex(0.9, -0.2);
    const ComplexVector shown = r.runOne + drifted * fitted;
    const Diagnosis d = Diagnose(r, fitted, shown, Accuracy{2.0, 2.0});
    const Trim updated = PlanTrim(r, fitted, shown, d);
    EXPECT_TRUE(updated.updated);
    EXPECT_LT((updated.updatedTable * WeightsUnder(d.named, r, fitted) -
               (shown - ReadingsUnder(d.named, r).runOne))
                  .norm(),
              1e-9 * r.runOne.norm());
}

TEST(Trim, AMirroredPlacementIsMovedNotAddedTo) {
    const JobReadings r = Recorded();
    const ComplexMatrix c = TableOf(r);
    const ComplexVector fitted = *SolveWeights(c, r.runOne);
    const ComplexVector check = r.runOne + c * fitted.conjugate();
    const Diagnosis d = Diagnose(r, fitted, check, Accuracy{5.0, 5.0});
    ASSERT_EQ(d.named.cause, Cause::AnglesMirrored);
    const Trim trim = PlanTrim(r, fitted, check, d);
    EXPECT_EQ(trim.fixed.cause, Cause::AnglesMirrored);
    EXPECT_LT(trim.afterMove.norm(), 1e-9 * r.runOne.norm());
    ASSERT_TRUE(trim.add.has_value());
    for (double m : trim.add->mass)
        EXPECT_LT(m, 1e-9);
}

TEST(Trim, ATrialWeightLeftOnIsTakenOff) {
    const JobReadings r = Recorded();
    const ComplexMatrix c = TableOf(r);
    const ComplexVector fitted = *SolveWeights(c, r.runOne);
    ComplexVector onRotor = fitted;
    onRotor(1) += kTrialGrams[1];
    const ComplexVector check = r.runOne + c * onRotor;
    const Trim trim = PlanTrim(r, fitted, check, Diagnose(r, fitted, check, Accuracy{5.0, 5.0}));
    EXPECT_EQ(trim.fixed.cause, Cause::TrialWeightLeft);
    EXPECT_EQ(trim.fixed.plane, 1);
    EXPECT_LT(trim.afterMove.norm(), 1e-9 * r.runOne.norm());
}

// Exact readings leave nothing to spread; reading errors spread the trim's result, the more
// the larger they are.
TEST(TrimSpread, GrowsWithTheReadingAccuracy) {
    const JobReadings r = Recorded();
    const ComplexMatrix c = TableOf(r);
    const ComplexVector fitted = *SolveWeights(c, r.runOne);
    const ComplexVector check = r.runOne + c * (0.9 * fitted);
    const std::array<Accuracy, 3> levels{Accuracy{0.0, 0.0}, Accuracy{2.0, 2.0},
                                         Accuracy{10.0, 10.0}};
    double previous = -1.0;
    for (const Accuracy& a : levels) {
        const Diagnosis d = Diagnose(r, fitted, check, a);
        const Trim trim = PlanTrim(r, fitted, check, d);
        const TrimSpread s = SampleTrimSpread(r, fitted, check, d, trim, a);
        EXPECT_EQ(s.draws, TrimSpreadDraws);
        EXPECT_LE(s.percentMedian, s.percentP90);
        EXPECT_GT(s.percentP90, previous);
        if (a.amplitudePercent == 0.0) {
            EXPECT_LT(s.percentP90, 1e-9);
        }
        previous = s.percentP90;
    }
}

} // namespace
} // namespace rotekar::advice
