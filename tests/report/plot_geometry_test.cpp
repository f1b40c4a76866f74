// Where an angle lands on the page: the dial's zero, its sense and the page's downward y.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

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

} // namespace
} // namespace rotekar::report
