#include <gtest/gtest.h>

#include <array>
#include <string>

#include "correction.h"
#include "sheet_builder.h"

namespace rotekar {
namespace {

using testing::FieldTexts;
using testing::RunPass;

using Texts = std::array<std::string, 6>;

ReadingSheet SheetFrom(const FieldTexts& fields) {
    const auto pass = RunPass(fields, ",");
    EXPECT_TRUE(pass.go);
    return pass.sheet;
}

TEST(CorrectionTest, DefaultSheetGivesTheKnownWeights) {
    InfluenceTable table;
    const CorrectionOutcome outcome =
        ComputeCorrection(SheetFrom(FieldTexts::Defaults()), TrialMass{}, table, ",");
    ASSERT_EQ(outcome.status, CorrectionStatus::Results);
    const Texts expected = {"46,47", "126,58", "132,42", "53,39", "183,82", "23,24"};
    EXPECT_EQ(outcome.texts, expected);
    EXPECT_NEAR(outcome.result.mass[0], 46.46535902483209, 1e-9);
    EXPECT_NEAR(outcome.result.angle[2], 23.23931831998675, 1e-9);
}

TEST(CorrectionTest, ResultsAreWrittenWithTheGivenSymbol) {
    InfluenceTable table;
    const CorrectionOutcome outcome =
        ComputeCorrection(SheetFrom(FieldTexts::Defaults()), TrialMass{}, table, ".");
    const Texts expected = {"46.47", "126.58", "132.42", "53.39", "183.82", "23.24"};
    EXPECT_EQ(outcome.texts, expected);
}

TEST(CorrectionTest, MassScalesWithTheTrialMass) {
    InfluenceTable table;
    TrialMass trial;
    trial.mass = {1.0, 100.0, 1000.0};
    const CorrectionOutcome outcome =
        ComputeCorrection(SheetFrom(FieldTexts::Defaults()), trial, table, ",");
    EXPECT_EQ(outcome.texts[0], "0,46");
    EXPECT_EQ(outcome.texts[1], "126,58");
    EXPECT_EQ(outcome.texts[2], "1324,25");
}

struct ZeroCase {
    const char* name;
    FieldTexts fields;
};

void PrintTo(const ZeroCase& c, std::ostream* os) {
    *os << c.name;
}

FieldTexts RunTwoEqualToRunOne() {
    return FieldTexts::Defaults()
        .Set("EditV11", "7,2")
        .Set("EditF11", "238")
        .Set("EditV21", "13,5")
        .Set("EditF21", "296")
        .Set("EditV31", "3,5")
        .Set("EditF31", "128");
}

FieldTexts PlaneTwoAlwaysTheSame() {
    return FieldTexts::Defaults()
        .Set("EditV21", "13,5")
        .Set("EditF21", "296")
        .Set("EditV22", "13,5")
        .Set("EditF22", "296")
        .Set("EditV23", "13,5")
        .Set("EditF23", "296");
}

class ZeroDeterminantTest : public ::testing::TestWithParam<ZeroCase> {};

TEST_P(ZeroDeterminantTest, GivesTheTrialMassWarningAndKeepsTheNewTable) {
    InfluenceTable table;
    const ReadingSheet sheet = SheetFrom(GetParam().fields);
    const CorrectionOutcome outcome = ComputeCorrection(sheet, TrialMass{}, table, ",");
    EXPECT_EQ(outcome.status, CorrectionStatus::ZeroDeterminant);
    // The table holds this calculation's values all the same.
    InfluenceTable fresh;
    ASSERT_TRUE(UpdateInfluenceTable(fresh, sheet));
    for (int d = 0; d < 3; ++d)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(table.T[d][i].magnitude, fresh.T[d][i].magnitude);
}

INSTANTIATE_TEST_SUITE_P(Sheets, ZeroDeterminantTest,
                         ::testing::Values(ZeroCase{"ColumnOfZeros", RunTwoEqualToRunOne()},
                                           ZeroCase{"RowOfZeros", PlaneTwoAlwaysTheSame()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CorrectionTest, ZeroDeterminantLeavesAnglesOfZeroEntriesAsTheyWere) {
    InfluenceTable table;
    ASSERT_EQ(ComputeCorrection(SheetFrom(FieldTexts::Defaults()), TrialMass{}, table, ",").status,
              CorrectionStatus::Results);
    const double angleBefore = table.T[0][0].angle;
    ASSERT_NE(angleBefore, 0.0);
    ASSERT_EQ(ComputeCorrection(SheetFrom(RunTwoEqualToRunOne()), TrialMass{}, table, ",").status,
              CorrectionStatus::ZeroDeterminant);
    EXPECT_EQ(table.T[0][0].magnitude, 0.0);
    EXPECT_EQ(table.T[0][0].angle, angleBefore);
}

TEST(CorrectionTest, KeptAngleFromThePreviousCalculationChangesTheResult) {
    // Run 2, plane 1 differs from run 1 by half the snap limit: that entry has a magnitude
    // but no direction of its own, so it keeps the angle of the previous calculation.
    const FieldTexts tiny = FieldTexts::Defaults()
                                .Set("EditV10", "7,2")
                                .Set("EditF10", "0")
                                .Set("EditV11", "7,20005")
                                .Set("EditF11", "0")
                                .Set("EditV12", "1")
                                .Set("EditF12", "90")
                                .Set("EditV13", "2")
                                .Set("EditF13", "45");
    InfluenceTable fresh;
    const CorrectionOutcome alone = ComputeCorrection(SheetFrom(tiny), TrialMass{}, fresh, ",");
    ASSERT_EQ(alone.status, CorrectionStatus::Results);
    EXPECT_EQ(fresh.T[0][0].angle, 0.0);

    InfluenceTable used;
    ASSERT_EQ(ComputeCorrection(SheetFrom(FieldTexts::Defaults()), TrialMass{}, used, ",").status,
              CorrectionStatus::Results);
    const double keptAngle = used.T[0][0].angle;
    const CorrectionOutcome after = ComputeCorrection(SheetFrom(tiny), TrialMass{}, used, ",");
    ASSERT_EQ(after.status, CorrectionStatus::Results);
    EXPECT_EQ(used.T[0][0].angle, keptAngle);
    EXPECT_NE(after.result.mass, alone.result.mass);
    EXPECT_NE(after.result.angle, alone.result.angle);
}

struct OverflowCase {
    const char* name;
    FieldTexts fields;
    double trialMass;
};

void PrintTo(const OverflowCase& c, std::ostream* os) {
    *os << c.name;
}

class OverflowTest : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(OverflowTest, EndsTheCalculation) {
    const OverflowCase& c = GetParam();
    InfluenceTable table;
    TrialMass trial;
    trial.mass = {c.trialMass, c.trialMass, c.trialMass};
    const CorrectionOutcome outcome = ComputeCorrection(SheetFrom(c.fields), trial, table, ",");
    EXPECT_EQ(outcome.status, CorrectionStatus::Overflow);
}

FieldTexts HugeAmplitudes() {
    FieldTexts fields = FieldTexts::Defaults();
    for (const ReadingField& field : ReadingFields) {
        if (field.kind == ReadingKind::Amplitude)
            fields.Set(std::string(field.name), std::string(field.defaultText) + "E200");
    }
    return fields;
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, OverflowTest,
    ::testing::Values(OverflowCase{"ProductOfThreeMagnitudes", HugeAmplitudes(), 100.0},
                      OverflowCase{"ReadingDifference",
                                   FieldTexts::Defaults()
                                       .Set("EditV10", "1,5E308")
                                       .Set("EditF10", "0")
                                       .Set("EditV11", "1,5E308")
                                       .Set("EditF11", "180"),
                                   100.0},
                      OverflowCase{"MassTimesTrialMass", FieldTexts::Defaults(), 1.5e308}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CorrectionTest, RunOneAtRestGivesZeroMassesWithoutAngle) {
    const FieldTexts fields =
        FieldTexts::Defaults().Set("EditV10", "0").Set("EditV20", "0").Set("EditV30", "0");
    InfluenceTable table;
    const CorrectionOutcome outcome = ComputeCorrection(SheetFrom(fields), TrialMass{}, table, ",");
    ASSERT_EQ(outcome.status, CorrectionStatus::Results);
    const Texts expected = {"0,00", "0,00", "0,00", "н.д.", "н.д.", "н.д."};
    EXPECT_EQ(outcome.texts, expected);
}

TEST(CorrectionTest, WeightEqualToTheTrialWeightShows100AndItsAngle) {
    // Each trial run cancels its own plane's vibration: run 1 = 1 at 0° in every plane,
    // trial run i + 1 brings plane i to 0 and leaves the others. W = (−1)·(−1) … = 1 at 0°.
    const FieldTexts fields = FieldTexts::AllSame("1")
                                  .Set("EditF10", "0")
                                  .Set("EditF20", "0")
                                  .Set("EditF30", "0")
                                  .Set("EditF11", "0")
                                  .Set("EditF21", "0")
                                  .Set("EditF31", "0")
                                  .Set("EditF12", "0")
                                  .Set("EditF22", "0")
                                  .Set("EditF32", "0")
                                  .Set("EditF13", "0")
                                  .Set("EditF23", "0")
                                  .Set("EditF33", "0")
                                  .Set("EditV11", "0")
                                  .Set("EditV22", "0")
                                  .Set("EditV33", "0");
    InfluenceTable table;
    const CorrectionOutcome outcome = ComputeCorrection(SheetFrom(fields), TrialMass{}, table, ",");
    ASSERT_EQ(outcome.status, CorrectionStatus::Results);
    EXPECT_EQ(outcome.texts[0], "100,00");
    EXPECT_EQ(outcome.texts[1], "100,00");
    EXPECT_EQ(outcome.texts[2], "100,00");
    // δ = 0 exactly: the angle shows 360,00, not 0,00.
    EXPECT_EQ(outcome.texts[3], "360,00");
}

} // namespace
} // namespace rotekar
