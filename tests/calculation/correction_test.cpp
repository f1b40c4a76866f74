#include <gtest/gtest.h>

#include <array>
#include <string>

#include "correction.h"
#include "run_pass.h"

namespace rotekar {
namespace {

using test::Fo;
using test::RunPass;
using test::RunTwoEqualToRunOne;
using test::Sheet;
using test::Vo;

using Texts = std::array<std::string, ResultCount>;

// The correction and its texts, as the balancing job puts them together.
struct Computed {
    CorrectionStatus status;
    CorrectionResult result;
    Texts texts;
};

Computed Compute(const ReadingSheet& sheet, const TrialMass& trialMass, InfluenceTable& table,
                 std::string_view decimalSymbol) {
    const CorrectionOutcome outcome = ComputeCorrection(sheet, trialMass, table);
    return {outcome.status, outcome.result, ResultTexts(outcome.result, decimalSymbol)};
}

ReadingSheet SheetFrom(const Sheet& fields) {
    const auto pass = RunPass(fields, ",");
    EXPECT_TRUE(pass.go);
    return pass.sheet;
}

TEST(CorrectionTest, DefaultSheetGivesTheKnownWeights) {
    InfluenceTable table;
    const Computed outcome = Compute(SheetFrom(Sheet::Defaults()), TrialMass{}, table, ",");
    ASSERT_EQ(outcome.status, CorrectionStatus::Results);
    const Texts expected = {"46,47", "126,58", "132,42", "53,39", "183,82", "23,24"};
    EXPECT_EQ(outcome.texts, expected);
    EXPECT_NEAR(outcome.result.mass[0], 46.46535902483209, 1e-9);
    EXPECT_NEAR(outcome.result.angle[2], 23.23931831998675, 1e-9);
}

TEST(CorrectionTest, ResultsAreWrittenWithTheGivenSymbol) {
    InfluenceTable table;
    const Computed outcome = Compute(SheetFrom(Sheet::Defaults()), TrialMass{}, table, ".");
    const Texts expected = {"46.47", "126.58", "132.42", "53.39", "183.82", "23.24"};
    EXPECT_EQ(outcome.texts, expected);
}

TEST(CorrectionTest, MassScalesWithTheTrialMass) {
    InfluenceTable table;
    TrialMass trial;
    trial.mass = {1.0, 100.0, 1000.0};
    const Computed outcome = Compute(SheetFrom(Sheet::Defaults()), trial, table, ",");
    EXPECT_EQ(outcome.texts[0], "0,46");
    EXPECT_EQ(outcome.texts[1], "126,58");
    EXPECT_EQ(outcome.texts[2], "1324,25");
}

struct ZeroCase {
    const char* name;
    Sheet fields;
};

void PrintTo(const ZeroCase& c, std::ostream* os) {
    *os << c.name;
}

Sheet PlaneTwoAlwaysTheSame() {
    return Sheet::Defaults()
        .Set(Vo(2, 2), "13,5")
        .Set(Fo(2, 2), "296")
        .Set(Vo(2, 3), "13,5")
        .Set(Fo(2, 3), "296")
        .Set(Vo(2, 4), "13,5")
        .Set(Fo(2, 4), "296");
}

class ZeroDeterminantTest : public ::testing::TestWithParam<ZeroCase> {};

TEST_P(ZeroDeterminantTest, GivesTheTrialMassWarningAndKeepsTheNewTable) {
    InfluenceTable table;
    const ReadingSheet sheet = SheetFrom(GetParam().fields);
    const Computed outcome = Compute(sheet, TrialMass{}, table, ",");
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
    ASSERT_EQ(Compute(SheetFrom(Sheet::Defaults()), TrialMass{}, table, ",").status,
              CorrectionStatus::Results);
    const double angleBefore = table.T[0][0].angle;
    ASSERT_NE(angleBefore, 0.0);
    ASSERT_EQ(Compute(SheetFrom(RunTwoEqualToRunOne()), TrialMass{}, table, ",").status,
              CorrectionStatus::ZeroDeterminant);
    EXPECT_EQ(table.T[0][0].magnitude, 0.0);
    EXPECT_EQ(table.T[0][0].angle, angleBefore);
}

TEST(CorrectionTest, KeptAngleFromThePreviousCalculationChangesTheResult) {
    const Sheet tiny = test::TinyChangeInPlaneOne();
    InfluenceTable fresh;
    const Computed alone = Compute(SheetFrom(tiny), TrialMass{}, fresh, ",");
    ASSERT_EQ(alone.status, CorrectionStatus::Results);
    EXPECT_EQ(fresh.T[0][0].angle, 0.0);

    InfluenceTable used;
    ASSERT_EQ(Compute(SheetFrom(Sheet::Defaults()), TrialMass{}, used, ",").status,
              CorrectionStatus::Results);
    const double keptAngle = used.T[0][0].angle;
    const Computed after = Compute(SheetFrom(tiny), TrialMass{}, used, ",");
    ASSERT_EQ(after.status, CorrectionStatus::Results);
    EXPECT_EQ(used.T[0][0].angle, keptAngle);
    EXPECT_NE(after.result.mass, alone.result.mass);
    EXPECT_NE(after.result.angle, alone.result.angle);
}

struct OverflowCase {
    const char* name;
    Sheet fields;
    double trialMass;
};

void PrintTo(const OverflowCase& c, std::ostream* os) {
    *os << c.name;
}

// An overflow in the products of three magnitudes, and run 1 at rest, are checked on the
// whole job (balancing_job_test), with the status, the message and the texts.
class OverflowTest : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(OverflowTest, EndsTheCalculation) {
    const OverflowCase& c = GetParam();
    InfluenceTable table;
    TrialMass trial;
    trial.mass = {c.trialMass, c.trialMass, c.trialMass};
    const Computed outcome = Compute(SheetFrom(c.fields), trial, table, ",");
    EXPECT_EQ(outcome.status, CorrectionStatus::Overflow);
}

INSTANTIATE_TEST_SUITE_P(Sheets, OverflowTest,
                         ::testing::Values(OverflowCase{"ReadingDifference",
                                                        Sheet::Defaults()
                                                            .Set(Vo(1, 1), "1,5E308")
                                                            .Set(Fo(1, 1), "0")
                                                            .Set(Vo(1, 2), "1,5E308")
                                                            .Set(Fo(1, 2), "180"),
                                                        100.0},
                                           OverflowCase{"MassTimesTrialMass", Sheet::Defaults(),
                                                        1.5e308}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CorrectionTest, WeightEqualToTheTrialWeightShows100AndItsAngle) {
    // Each trial run cancels its own plane's vibration: run 1 = 1 at 0° in every plane,
    // trial run i + 1 brings plane i to 0 and leaves the others. W = (−1)·(−1) … = 1 at 0°.
    const Sheet fields = Sheet::AllSame("1")
                             .Set(Fo(1, 1), "0")
                             .Set(Fo(2, 1), "0")
                             .Set(Fo(3, 1), "0")
                             .Set(Fo(1, 2), "0")
                             .Set(Fo(2, 2), "0")
                             .Set(Fo(3, 2), "0")
                             .Set(Fo(1, 3), "0")
                             .Set(Fo(2, 3), "0")
                             .Set(Fo(3, 3), "0")
                             .Set(Fo(1, 4), "0")
                             .Set(Fo(2, 4), "0")
                             .Set(Fo(3, 4), "0")
                             .Set(Vo(1, 2), "0")
                             .Set(Vo(2, 3), "0")
                             .Set(Vo(3, 4), "0");
    InfluenceTable table;
    const Computed outcome = Compute(SheetFrom(fields), TrialMass{}, table, ",");
    ASSERT_EQ(outcome.status, CorrectionStatus::Results);
    EXPECT_EQ(outcome.texts[0], "100,00");
    EXPECT_EQ(outcome.texts[1], "100,00");
    EXPECT_EQ(outcome.texts[2], "100,00");
    // δ = 0 exactly: the angle shows 360,00, not 0,00.
    EXPECT_EQ(outcome.texts[3], "360,00");
}

} // namespace
} // namespace rotekar
