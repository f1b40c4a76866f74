// The report's figures as text: the calculator's "0.00" format, and three significant
// digits where that format would show a small amplitude as none.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "report_figures.h"

namespace rotekar::report {
namespace {

struct AmplitudeCase {
    const char* name;
    double value;
    const char* symbol;
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const AmplitudeCase& c) {
    return out << c.name;
}

class AmplitudeTextTest : public ::testing::TestWithParam<AmplitudeCase> {};

TEST_P(AmplitudeTextTest, Writes) {
    const AmplitudeCase& c = GetParam();
    EXPECT_EQ(AmplitudeText(c.value, c.symbol), c.text);
}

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
    EXPECT_EQ(MassText(c.piece.mass, c.grams, ",") == "н.д.", !std::isfinite(c.piece.mass));
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, PieceTextTest,
    ::testing::Values(
        MassCase{"grams_on_a_position", {1, 45.0, 8.0}, true, "поз. 1 (45,00°) 8,00 г"},
        MassCase{"percent_without_positions", {std::nullopt, 53.39, 46.47}, false, "46,47 %"},
        MassCase{"beyond_the_range", {4, 180.0, HUGE_VAL}, true, "поз. 4 (180,00°) н.д."},
        MassCase{"not_a_number", {std::nullopt, 0.0, NAN}, true, "н.д."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rotekar::report
