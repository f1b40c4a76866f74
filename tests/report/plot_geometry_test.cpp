// Where an angle lands on the page: the dial's zero, its sense and the page's downward y.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "advice_settings.h"
#include "fitted_marks.h"
#include "plot_geometry.h"

namespace rotekar::report {
namespace {

constexpr double Tolerance = 1e-9;

// The centre (100, 200) and a distance of 10 in every case, so a point is easy to read.
struct DialCase {
    const char* name;
    double zeroDirection;
    Sense sense;
    double angle;
    double x;
    double y;
    double pageDirection;
};

std::ostream& operator<<(std::ostream& out, const DialCase& c) {
    return out << c.name;
}

class DialPointTest : public ::testing::TestWithParam<DialCase> {};

TEST_P(DialPointTest, LandsWhereTheSheetShowsIt) {
    const DialCase& c = GetParam();
    const Dial dial{{100.0, 200.0}, c.zeroDirection, c.sense};
    const PagePoint p = DialPoint(dial, c.angle, 10.0);
    EXPECT_NEAR(p.x, c.x, Tolerance);
    EXPECT_NEAR(p.y, c.y, Tolerance);
    EXPECT_NEAR(PageDirection(dial, c.angle), c.pageDirection, Tolerance);
}

const auto Ccw = Sense::Counterclockwise;
const auto Cw = Sense::Clockwise;

INSTANTIATE_TEST_SUITE_P(
    Dials, DialPointTest,
    ::testing::Values(
        // The instrument's phase: 0° at the top, growing counterclockwise.
        DialCase{"phase_0_top", 90, Ccw, 0, 100, 190, 90},
        DialCase{"phase_90_left", 90, Ccw, 90, 90, 200, 180},
        DialCase{"phase_180_bottom", 90, Ccw, 180, 100, 210, 270},
        DialCase{"phase_270_right", 90, Ccw, 270, 110, 200, 0},
        DialCase{"phase_360_is_0", 90, Ccw, 360, 100, 190, 90},
        DialCase{"phase_396_is_36", 90, Ccw, 396, 100 - 10 * std::sin(36 / 57.29577951308232),
                 200 - 10 * std::cos(36 / 57.29577951308232), 126},
        DialCase{"phase_minus_90_right", 90, Ccw, -90, 110, 200, 0},
        // The rotor's scale: 0° at the top, F growing clockwise.
        DialCase{"rotor_0_top", 90, Cw, 0, 100, 190, 90},
        DialCase{"rotor_90_right", 90, Cw, 90, 110, 200, 0},
        DialCase{"rotor_180_bottom", 90, Cw, 180, 100, 210, 270},
        DialCase{"rotor_270_left", 90, Cw, 270, 90, 200, 180},
        DialCase{"rotor_359_just_left_of_top", 90, Cw, 359,
                 100 - 10 * std::sin(1 / 57.29577951308232),
                 200 - 10 * std::cos(1 / 57.29577951308232), 91},
        DialCase{"rotor_1_just_right_of_top", 90, Cw, 1, 100 + 10 * std::sin(1 / 57.29577951308232),
                 200 - 10 * std::cos(1 / 57.29577951308232), 89},
        DialCase{"rotor_45_upper_right", 90, Cw, 45, 100 + 10 / std::sqrt(2.0),
                 200 - 10 / std::sqrt(2.0), 45},
        // A dial with 0° to the right, as mathematics draws it.
        DialCase{"maths_0_right", 0, Ccw, 0, 110, 200, 0},
        DialCase{"maths_90_top", 0, Ccw, 90, 100, 190, 90},
        DialCase{"maths_clockwise_90_bottom", 0, Cw, 90, 100, 210, 270}),
    [](const auto& info) { return std::string(info.param.name); });

// The arcs QPainter::drawArc gets: start and signed sweep, counterclockwise on the page.
struct ArcCase {
    const char* name;
    Sense sense;
    double from;
    double to;
    double start;
    double sweep;
};

std::ostream& operator<<(std::ostream& out, const ArcCase& c) {
    return out << c.name;
}

class DialArcTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(DialArcTest, SweepsTheDialsWay) {
    const ArcCase& c = GetParam();
    const PageArc arc = DialArc({{0, 0}, 90.0, c.sense}, c.from, c.to);
    EXPECT_NEAR(arc.startDirection, c.start, Tolerance);
    EXPECT_NEAR(arc.sweep, c.sweep, Tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, DialArcTest,
    ::testing::Values(ArcCase{"rotor_30_to_80", Cw, 30, 80, 60, -50},
                      // An arc through 0 is written from 350 to 10: 20° long, not 340°.
                      ArcCase{"rotor_through_zero", Cw, 350, 10, 100, -20},
                      ArcCase{"phase_through_zero", Ccw, 350, 10, 80, 20},
                      ArcCase{"rotor_almost_all", Cw, 10, 5, 80, -355},
                      ArcCase{"equal_ends_full_circle", Cw, 40, 40, 50, -360}),
    [](const auto& info) { return std::string(info.param.name); });

// A full scale that reads well, its rings and the labels' power of ten and decimals.
struct ScaleCase {
    const char* name;
    double largest;
    double full;
    int rings;
    int exponent;
    int decimals;
};

std::ostream& operator<<(std::ostream& out, const ScaleCase& c) {
    return out << c.name;
}

class NiceScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(NiceScaleTest, CoversTheLargestAmplitude) {
    const ScaleCase& c = GetParam();
    const AxisScale scale = NiceScale(c.largest);
    EXPECT_NEAR(scale.full, c.full, c.full * 1e-12);
    EXPECT_EQ(scale.rings, c.rings);
    EXPECT_GE(scale.full, c.largest);
    EXPECT_EQ(ScaleExponent(scale.full), c.exponent);
    EXPECT_EQ(ScaleDecimals(scale, ScaleExponent(scale.full)), c.decimals);
}

INSTANTIATE_TEST_SUITE_P(Scales, NiceScaleTest,
                         ::testing::Values(ScaleCase{"default_sheet_plane_2", 13.5, 20, 4, 0, 0},
                                           ScaleCase{"exactly_ten", 10, 10, 5, 0, 0},
                                           ScaleCase{"just_over_ten", 10.0001, 20, 4, 0, 0},
                                           ScaleCase{"two_and_a_half", 2.2, 2.5, 5, 0, 1},
                                           ScaleCase{"five", 3.7, 5, 5, 0, 0},
                                           ScaleCase{"tiny", 0.00042, 0.0005, 5, -4, 0},
                                           ScaleCase{"hundredths", 0.013, 0.02, 4, 0, 3},
                                           ScaleCase{"huge", 7.3e6, 1e7, 5, 7, 1},
                                           ScaleCase{"nothing_read", 0, 1, 5, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rotor scale's positions: every one a dot that stays apart from the next, numbers far
// enough apart to read, up to the most positions a request may have.
struct PositionsCase {
    const char* name;
    int positions;
    double dotSize;
    int numberEvery;
};

std::ostream& operator<<(std::ostream& out, const PositionsCase& c) {
    return out << c.name;
}

class PositionMarksTest : public ::testing::TestWithParam<PositionsCase> {};

TEST_P(PositionMarksTest, StayApartAndReadable) {
    const PositionsCase& c = GetParam();
    constexpr double Radius = 100.0;
    const PositionMarks marks = PositionMarksOn(c.positions, Radius);
    EXPECT_NEAR(marks.dotSize, c.dotSize, 1e-3);
    EXPECT_EQ(marks.numberEvery, c.numberEvery);
    const double turn = 2 * 3.141592653589793;
    EXPECT_LT(marks.dotSize, turn * Radius / c.positions);
    EXPECT_GE(turn * (Radius - NumberInset) / c.positions * marks.numberEvery, NumberRoom);
    // At most a few dozen numbers, however many positions.
    EXPECT_LE((c.positions + marks.numberEvery - 1) / marks.numberEvery, 48);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, PositionMarksTest,
    ::testing::Values(PositionsCase{"three", 3, 3.0, 1}, PositionsCase{"eight", 8, 3.0, 1},
                      PositionsCase{"forty_eight", 48, 3.0, 2},
                      PositionsCase{"one_hundred", 100, 3.0, 5},
                      PositionsCase{"one_a_degree", advice::MaximumPositions, 1.047, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// What a plot may draw: a vector whose scale exists. One beyond the range of numbers (or so
// large that no full scale can reach it) is left off, never drawn as a line across the page.
TEST(PlottableTest, OnlyVectorsAScaleCanReach) {
    const struct {
        const char* name;
        double amplitude, degrees;
        bool plottable;
    } cases[] = {
        {"reading", 7.2, 238.0, true},
        {"nothing", 0.0, 0.0, true},
        {"largest_scale", LargestPlotAmplitude, 10.0, true},
        {"beyond_any_scale", 1.5e308, 10.0, false},
        {"infinite", HUGE_VAL, 10.0, false},
        {"not_a_number", NAN, 10.0, false},
        {"phase_not_a_number", 1.0, NAN, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Plottable(c.amplitude, c.degrees), c.plottable) << c.name;
        if (c.plottable) {
            EXPECT_TRUE(std::isfinite(NiceScale(c.amplitude).full)) << c.name;
        }
    }
}

// Where a change drawn from run 1's tip ends, against the sum of the two amplitudes that
// once set the scale: the default sheet's plane 1 reaches 4.9 (run 2's tip), not 17.9.
struct ReachCase {
    const char* name;
    double run, runDegrees, change, changeDegrees;
    double reach;
};

std::ostream& operator<<(std::ostream& out, const ReachCase& c) {
    return out << c.name;
}

class ChangeTipReachTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ChangeTipReachTest, EndsAtTheSumOfTheVectors) {
    const ReachCase& c = GetParam();
    EXPECT_NEAR(ChangeTipReach(c.run, c.runDegrees, c.change, c.changeDegrees), c.reach, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Reaches, ChangeTipReachTest,
    ::testing::Values(ReachCase{"right_angle", 3, 0, 4, 90, 5},
                      ReachCase{"cancels", 3, 0, 3, 180, 0}, ReachCase{"in_line", 3, 10, 4, 10, 7},
                      ReachCase{"across_zero", 2, 350, 2, 10, 3.9392},
                      ReachCase{"default_sheet_plane_1", 7.2, 238, 10.738093, 80.228786, 4.9}),
    [](const auto& info) { return std::string(info.param.name); });

// Degrees apart either way round, so that 359.9999999999 and 0 are the same direction.
double DegreesApart(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// A correction's effects drawn one after the other from run 1's tip: each ends where the
// vectors so far add up, and effects that undo run 1 end at the centre.
struct ChainCase {
    const char* name;
    PolarPoint start;
    std::vector<PolarPoint> changes;
    std::vector<PolarPoint> tips;
};

std::ostream& operator<<(std::ostream& out, const ChainCase& c) {
    return out << c.name;
}

class ChainTipsTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainTipsTest, EachChangeStartsWhereTheOneBeforeEnded) {
    const ChainCase& c = GetParam();
    const std::vector<PolarPoint> tips = ChainTips(c.start, c.changes);
    ASSERT_EQ(tips.size(), c.tips.size());
    for (std::size_t i = 0; i < tips.size(); ++i) {
        EXPECT_NEAR(tips[i].amplitude, c.tips[i].amplitude, 1e-9) << "tip " << i;
        EXPECT_LT(DegreesApart(tips[i].degrees, c.tips[i].degrees), 1e-9) << "tip " << i;
        EXPECT_GE(tips[i].degrees, 0.0);
        EXPECT_LT(tips[i].degrees, 360.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chains, ChainTipsTest,
    ::testing::Values(
        ChainCase{"none", {5, 30}, {}, {}},
        ChainCase{"back_to_the_centre", {5, 0}, {{3, 180}, {2, 180}}, {{2, 0}, {0, 0}}},
        // Not each from run 1's tip: the second change starts at (3, 4), not at (3, 0).
        ChainCase{"right_angles", {3, 0}, {{4, 90}, {3, 180}}, {{5, 53.13010235415598}, {4, 90}}},
        ChainCase{"across_zero", {2, 350}, {{2, 10}}, {{4 * std::cos(10 / 57.29577951308232), 0}}},
        ChainCase{"below_zero_wraps", {1, 0}, {{std::sqrt(2.0), 225}}, {{1, 270}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The pieces a request says were fitted, on one plane's rotor scale: each at its own F, and
// the direction and mass of their sum, the weight they act as (g·e^(−iF) per piece).
struct FittedCase {
    const char* name;
    std::vector<job::FittedPiece> pieces;
    int plane;
    std::vector<double> pieceDegrees;
    std::optional<double> sumDegrees;
    double sumGrams;
};

std::ostream& operator<<(std::ostream& out, const FittedCase& c) {
    return out << c.name;
}

class FittedMarksTest : public ::testing::TestWithParam<FittedCase> {};

TEST_P(FittedMarksTest, DrawsEachPieceAndTheirSum) {
    const FittedCase& c = GetParam();
    const FittedMarks marks = FittedMarksOfPlane(c.pieces, c.plane);
    ASSERT_EQ(marks.pieceDegrees.size(), c.pieceDegrees.size());
    for (std::size_t i = 0; i < c.pieceDegrees.size(); ++i)
        EXPECT_NEAR(marks.pieceDegrees[i], c.pieceDegrees[i], 1e-9) << "piece " << i;
    ASSERT_EQ(marks.sumDegrees.has_value(), c.sumDegrees.has_value());
    if (c.sumDegrees) {
        EXPECT_LT(DegreesApart(*marks.sumDegrees, *c.sumDegrees), 1e-9);
        EXPECT_GE(*marks.sumDegrees, 0.0);
        EXPECT_LT(*marks.sumDegrees, 360.0);
    }
    if (std::isinf(c.sumGrams))
        EXPECT_EQ(marks.sumGrams, c.sumGrams);
    else
        EXPECT_NEAR(marks.sumGrams, c.sumGrams, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, FittedMarksTest,
    ::testing::Values(
        FittedCase{"one_piece", {{1, 12.5, 53.39}}, 1, {53.39}, 53.39, 12.5},
        FittedCase{
            "other_planes_left_out", {{1, 10, 0}, {2, 7, 200}, {3, 4, 10}}, 2, {200}, 200, 7},
        FittedCase{"no_piece_in_the_plane", {{1, 10, 0}}, 3, {}, std::nullopt, 0},
        // Two equal pieces either side of 45° act as one at 45°, not at their angles' sum.
        FittedCase{"two_pieces_on_positions",
                   {{1, 10, 0}, {1, 10, 90}},
                   1,
                   {0, 90},
                   45,
                   10 * std::sqrt(2.0)},
        // Either side of the trial weight: the sum lies at 0°, not at 180°.
        FittedCase{"across_zero",
                   {{3, 5, 350}, {3, 5, 10}},
                   3,
                   {350, 10},
                   0,
                   10 * std::cos(10 / 57.29577951308232)},
        FittedCase{"angles_past_360_and_below_0",
                   {{1, 4, 370}, {1, 4, -30}},
                   1,
                   {10, 330},
                   350,
                   8 * std::cos(20 / 57.29577951308232)},
        FittedCase{
            "opposite_pieces_cancel", {{2, 6, 30}, {2, 6, 210}}, 2, {30, 210}, std::nullopt, 0},
        // Unequal pieces: the sum leans to the heavier one, by the vectors, not the grams.
        FittedCase{"unequal_pieces", {{1, 3, 0}, {1, 4, 90}}, 1, {0, 90}, 53.13010235415598, 5},
        // Grams whose sum leaves the range of numbers: the sum keeps its direction, its mass
        // is beyond the range (н.д. in the legend), and the pieces do not read as cancelling.
        FittedCase{"sum_beyond_the_range",
                   {{1, 1e308, 30}, {1, 1e308, 60}},
                   1,
                   {30, 60},
                   45,
                   std::numeric_limits<double>::infinity()}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rotekar::report

namespace rotekar::report {
namespace {

// The rotor is drawn turning the way the job says (clockwise when it does not say); F grows
// with the rotation for a lag instrument and against it for a lead one, so that the fitter
// never puts a weight at its mirror angle.
struct DrawingCase {
    const char* name;
    job::PhaseSense phaseSense;
    std::optional<job::Rotation> rotation;
    Sense turn;
    Sense angles;
};

std::ostream& operator<<(std::ostream& out, const DrawingCase& c) {
    return out << c.name;
}

class RotorDrawingTest : public ::testing::TestWithParam<DrawingCase> {};

TEST_P(RotorDrawingTest, CountsFAgainstThePhasesGrowth) {
    const DrawingCase& c = GetParam();
    const RotorDrawing drawing = RotorDrawingFor(c.phaseSense, c.rotation);
    EXPECT_EQ(drawing.rotation, c.turn);
    EXPECT_EQ(drawing.angles, c.angles);
    // F = 90° lands a quarter turn from the top in the drawing's sense.
    const PagePoint at = DialPoint(RotorScaleDial({0, 0}, drawing.angles), 90.0, 1.0);
    EXPECT_NEAR(at.x, c.angles == Sense::Clockwise ? 1.0 : -1.0, 1e-12);
    EXPECT_NEAR(at.y, 0.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, RotorDrawingTest,
    ::testing::Values(DrawingCase{"lag_not_given", job::PhaseSense::Lag, std::nullopt,
                                  Sense::Clockwise, Sense::Clockwise},
                      DrawingCase{"lead_not_given", job::PhaseSense::Lead, std::nullopt,
                                  Sense::Clockwise, Sense::Counterclockwise},
                      DrawingCase{"lag_cw", job::PhaseSense::Lag, job::Rotation::Clockwise,
                                  Sense::Clockwise, Sense::Clockwise},
                      DrawingCase{"lag_ccw", job::PhaseSense::Lag, job::Rotation::Counterclockwise,
                                  Sense::Counterclockwise, Sense::Counterclockwise},
                      DrawingCase{"lead_cw", job::PhaseSense::Lead, job::Rotation::Clockwise,
                                  Sense::Clockwise, Sense::Counterclockwise},
                      DrawingCase{"lead_ccw", job::PhaseSense::Lead,
                                  job::Rotation::Counterclockwise, Sense::Counterclockwise,
                                  Sense::Clockwise}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rotekar::report
