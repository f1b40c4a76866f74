// The report's figures as text: the calculator's "0.00" format, and three significant
// digits where that format would show a small amplitude as none.
#include <gtest/gtest.h>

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
                      AmplitudeCase{"zero", 0.0, ",", "0,00"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rotekar::report
