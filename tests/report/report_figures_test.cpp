// The report's figures as text: the calculator's "0.00" format, and three significant
// digits where that format would show a small amplitude as none.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "report_figures.h"

namespace rotekar::report {
namespace {

// Each table drives one parameterised test: a row holds the input and the exact text or answer
// expected, and the test body passes the input to one function of report_figures.h and compares.
// Amplitudes come first, then pieces with their masses, vibrations whose phase may be absent, and
// last the question whether a plane needs a weight. The rows share no state, so a case can be
// added or dropped without touching the others.
struct AmplitudeCase {
    // Becomes part of the test's name through the generator in the instantiation, so it must be
    // unique in its table and hold only letters, digits and underscores.
    const char* name;
    double value;
    const char* symbol;
    const char* text;
};

// GoogleTest finds this by the argument's namespace and prints a failing case by its name; without
// it the case would be dumped as raw bytes.
std::ostream& operator<<(std::ostream& out, const AmplitudeCase& c) {
    return out << c.name;
}

class AmplitudeTextTest : public ::testing::TestWithParam<AmplitudeCase> {};

TEST_P(AmplitudeTextTest, Writes) {
    const AmplitudeCase& c = GetParam();
    EXPECT_EQ(AmplitudeText(c.value, c.symbol), c.text);
}

// Two decimals serve from 0.01 up. Below that three significant digits decide: 0.00987654 reads
// 0,00988 although two decimals would round it to 0,01, and 0.0000365432 needs seven decimals.
// 3.47e-14 would need sixteen, so it turns to an exponent. Exact zero keeps 0,00.
INSTANTIATE_TEST_SUITE_P(
    Amplitudes, AmplitudeTextTest,
    ::testing::Values(AmplitudeCase{"reading", 7.2, ",", "7,20"},
                      AmplitudeCase{"influence", 10.7412, ",", "10,74"},
                      AmplitudeCase{"huge", 12870752.781, ",", "12870752,78"},
                      AmplitudeCase{"hundredth", 0.01, ",", "0,01"},
                      AmplitudeCase{"below_a_hundredth", 0.00987654, ",", "0,00988"},
                      AmplitudeCase{"tiny", 0.0000365432, ",", "0,0000365"},
                      AmplitudeCase{"tiny_point", 0.0000365432, ".", "0.0000365"},
                      AmplitudeCase{"beyond_twelve_decimals", 3.47e-14, ",", "3,47E-14"},
                      AmplitudeCase{"zero", 0.0, ",", "0,00"},
                      // A figure beyond the range of numbers reads as rotekar-calc prints it.
                      AmplitudeCase{"beyond_the_range", HUGE_VAL, ",", "н.д."},
                      AmplitudeCase{"not_a_number", NAN, ",", "н.д."}),
    [](const auto& info) { return std::string(info.param.name); });

// Masses and pieces never read INF or NAN: "н.д." without a unit, as rotekar-calc prints a
// figure that left the range of numbers (a trial mass of 1e308 g, say).
struct MassCase {
    const char* name;
    // Filled in the order position, angle, mass; the position may be absent.
    advice::FittedWeight piece;
    bool grams;
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const MassCase& c) {
    return out << c.name;
}

class PieceTextTest : public ::testing::TestWithParam<MassCase> {};

TEST_P(PieceTextTest, Writes) {
    const MassCase& c = GetParam();
    EXPECT_EQ(PieceText(c.piece, c.grams, ","), c.text);
    // Checked in both directions: a mass out of range gives exactly this text with no unit after
    // it, and a finite mass never gives it.
    EXPECT_EQ(MassText(c.piece.mass, c.grams, ",") == "н.д.", !std::isfinite(c.piece.mass));
}

// Without a position the angle is left out too: 53.39 does not appear in "46,47 %". With one,
// position and angle stay readable even when the mass is out of range.
INSTANTIATE_TEST_SUITE_P(
    Pieces, PieceTextTest,
    ::testing::Values(
        MassCase{"grams_on_a_position", {1, 45.0, 8.0}, true, "поз. 1 (45,00°) 8,00 г"},
        MassCase{"percent_without_positions", {std::nullopt, 53.39, 46.47}, false, "46,47 %"},
        MassCase{"beyond_the_range", {4, 180.0, HUGE_VAL}, true, "поз. 4 (180,00°) н.д."},
        MassCase{"not_a_number", {std::nullopt, 0.0, NAN}, true, "н.д."}),
    [](const auto& info) { return std::string(info.param.name); });

struct VibrationCase {
    const char* name;
    double amplitude;
    std::optional<double> phaseDegrees;
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const VibrationCase& c) {
    return out << c.name;
}

class VibrationAmplitudeTextTest : public ::testing::TestWithParam<VibrationCase> {};

// A vibration without a phase is 0 up to rounding: it reads 0,00, never as a small figure.
TEST_P(VibrationAmplitudeTextTest, Writes) {
    const VibrationCase& c = GetParam();
    EXPECT_EQ(VibrationAmplitudeText(c.amplitude, c.phaseDegrees, ","), c.text);
}

// The last two rows share one amplitude, so only the missing phase can turn 0,0000365 into 0,00.
INSTANTIATE_TEST_SUITE_P(
    Vibrations, VibrationAmplitudeTextTest,
    ::testing::Values(VibrationCase{"directed", 1.1, 40.0, "1,10"},
                      VibrationCase{"small_directed", 0.0000365432, 40.0, "0,0000365"},
                      VibrationCase{"zero_up_to_rounding", 0.0000365432, std::nullopt, "0,00"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NeedsWeightCase {
    const char* name;
    double mass;
    bool hasAngle;
    bool needs;
};

std::ostream& operator<<(std::ostream& out, const NeedsWeightCase& c) {
    return out << c.name;
}

class PlaneNeedsWeightTest : public ::testing::TestWithParam<NeedsWeightCase> {};

TEST_P(PlaneNeedsWeightTest, AsksOnce) {
    const NeedsWeightCase& c = GetParam();
    CorrectionResult result;
    // Planes count from 1 and the array from 0, so the case's mass belongs to plane 2. Its
    // neighbours always need a weight: reading either of them by mistake would fail the zero_mass
    // case.
    result.mass = {1.0, c.mass, 1.0};
    result.hasAngle = {true, c.hasAngle, true};
    EXPECT_EQ(PlaneNeedsWeight(result, 2), c.needs);
    // Plane 1 must keep its own answer whatever plane 2 holds.
    EXPECT_TRUE(PlaneNeedsWeight(result, 1));
}

// A mass of zero settles the answer even where an angle exists.
INSTANTIATE_TEST_SUITE_P(Planes, PlaneNeedsWeightTest,
                         ::testing::Values(NeedsWeightCase{"weight", 46.47, true, true},
                                           NeedsWeightCase{"zero_mass", 0.0, true, false},
                                           NeedsWeightCase{"no_angle", 0.0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rotekar::report
