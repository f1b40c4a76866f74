#include <gtest/gtest.h>

#include <cmath>

#include "influence.h"

namespace rotekar {
namespace {

constexpr double h = SnapLimit / 2;

// A sheet whose plane 1 difference for the trial run `run` (2-4) is given in components
// with all phases 0 or π/2 kept simple; every other entry is a clear non-zero difference.
ReadingSheet BaseSheet() {
    ReadingSheet sheet;
    for (int run = 0; run < RunCount; ++run) {
        for (int plane = 0; plane < PlaneCount; ++plane) {
            sheet.Amplitude[run][plane] = 1.0 + run;
            sheet.Phase[run][plane] = 0.0;
        }
    }
    return sheet;
}

TEST(InfluenceTableTest, EntriesAreTrialRunMinusRunOne) {
    ReadingSheet sheet = BaseSheet();
    sheet.Amplitude[2][1] = 6.0; // plane 2, run 3
    sheet.Phase[2][1] = 1.5707963267948966;
    InfluenceTable table;
    ASSERT_TRUE(UpdateInfluenceTable(table, sheet));
    // T(2, 2) = (6 at 90°) − (1 at 0°) = (6·cos(π/2) − 1, 6) = (−0.9999999999999997, 6);
    // modulus and angle worked out at 200 bits and rounded to double.
    EXPECT_EQ(table.T[1][1].magnitude, 6.082762530298219);
    EXPECT_EQ(table.T[1][1].angle, 1.7359450042095232);
    // T(1, 3) = run 4 minus run 1 in plane 1 = (4 − 1, 0)
    EXPECT_EQ(table.T[0][2].magnitude, 3.0);
    EXPECT_EQ(table.T[0][2].angle, 0.0);
}

TEST(InfluenceTableTest, EqualReadingsKeepTheAngleAndZeroTheMagnitude) {
    ReadingSheet sheet = BaseSheet();
    InfluenceTable table;
    table.T[0][0] = {7.0, 1.2};
    sheet.Amplitude[1][0] = sheet.Amplitude[0][0];
    ASSERT_TRUE(UpdateInfluenceTable(table, sheet));
    EXPECT_EQ(table.T[0][0].magnitude, 0.0);
    EXPECT_EQ(table.T[0][0].angle, 1.2);
}

TEST(InfluenceTableTest, KeptAngleSurvivesUntilAClearDifferenceOverwritesIt) {
    InfluenceTable table;
    ReadingSheet first = BaseSheet();
    first.Amplitude[1][2] = 5.0; // plane 3, run 2: difference 4 at 90°
    first.Phase[1][2] = 1.5707963267948966;
    first.Amplitude[0][2] = 0.0;
    ASSERT_TRUE(UpdateInfluenceTable(table, first));
    const double firstAngle = table.T[2][0].angle;
    EXPECT_EQ(firstAngle, 1.5707963267948966);

    ReadingSheet tiny = BaseSheet();
    tiny.Amplitude[0][2] = 1.0;
    tiny.Amplitude[1][2] = 1.0 + h; // a difference of h at 0°: both components under the limit
    ASSERT_TRUE(UpdateInfluenceTable(table, tiny));
    EXPECT_EQ(table.T[2][0].angle, firstAngle);
    EXPECT_NEAR(table.T[2][0].magnitude, h, 1e-15);
    EXPECT_GT(table.T[2][0].magnitude, 0.0);

    ReadingSheet clear = BaseSheet(); // difference 1 at 0°
    ASSERT_TRUE(UpdateInfluenceTable(table, clear));
    EXPECT_EQ(table.T[2][0].angle, 0.0);
    ASSERT_TRUE(UpdateInfluenceTable(table, tiny));
    EXPECT_EQ(table.T[2][0].angle, 0.0);
}

TEST(InfluenceTableTest, SnappedComponentGivesExactAxisAngles) {
    // Differences (h, 3) and (h, −3) built from amplitudes on the axes.
    ReadingSheet sheet = BaseSheet();
    sheet.Amplitude[0][0] = 0.0;
    sheet.Amplitude[1][0] = 3.0;
    sheet.Phase[1][0] = 1.5707963267948966; // cos is 6.1e-17: x far below the limit
    sheet.Amplitude[2][0] = 3.0;
    sheet.Phase[2][0] = 4.71238898038469;
    InfluenceTable table;
    ASSERT_TRUE(UpdateInfluenceTable(table, sheet));
    EXPECT_EQ(table.T[0][0].angle, 1.5707963267948966);
    EXPECT_EQ(table.T[0][1].angle, 4.71238898038469);
}

TEST(InfluenceTableTest, SmallNegativeYGivesASmallNegativeAngle) {
    ReadingSheet sheet = BaseSheet();
    sheet.Amplitude[0][0] = 0.0;
    sheet.Amplitude[1][0] = 2.0;
    sheet.Phase[1][0] = -h / 2; // y ≈ −h/… below the limit, x = 2
    InfluenceTable table;
    ASSERT_TRUE(UpdateInfluenceTable(table, sheet));
    EXPECT_LT(table.T[0][0].angle, 0.0);
    EXPECT_NEAR(table.T[0][0].angle, -h / 2, 1e-12);
}

TEST(InfluenceTableTest, OverflowStopsAndKeepsEarlierEntries) {
    ReadingSheet sheet = BaseSheet();
    sheet.Amplitude[0][1] = 1.5e308; // plane 2, run 1 at 0°
    sheet.Amplitude[1][1] = 1.5e308; // plane 2, run 2 at 180°: the difference overflows
    sheet.Phase[1][1] = 3.141592653589793;
    InfluenceTable table;
    table.T[2][2] = {42.0, 0.25};
    EXPECT_FALSE(UpdateInfluenceTable(table, sheet));
    EXPECT_EQ(table.T[0][0].magnitude, 1.0);  // row 1 done before
    EXPECT_EQ(table.T[2][2].magnitude, 42.0); // row 3 never reached
    EXPECT_EQ(table.T[2][2].angle, 0.25);
}

} // namespace
} // namespace rotekar
