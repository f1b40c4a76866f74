// A run read apart from the 24 readings (run 1 on a stored table, the check run): the rules
// and the messages of the reading pass, naming the run.
#include <gtest/gtest.h>

#include <complex>
#include <numbers>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "job/typed_run.h"

namespace rotekar::job {
namespace {

// Reads six texts as one run and checks either the complex vector they give or the full list of
// messages refusing them. Each case carries its own decimal symbol and run name, and its message
// list decides which outcome the test demands. Cases that are read must all type the same three
// vectors, because the expected figures stand in the test body and not in the case.
struct TypedRunCase {
    const char* name;
    TypedRun typed;
    std::string symbol;
    RunName run;
    std::vector<std::string> messages; // empty: read
};

std::ostream& operator<<(std::ostream& out, const TypedRunCase& c) {
    return out << c.name;
}

class TypedRunTest : public ::testing::TestWithParam<TypedRunCase> {};

TEST_P(TypedRunTest, ReadsAsTheReadingPass) {
    const TypedRunCase& c = GetParam();
    const auto read = ReadTypedRun(c.typed, c.symbol, c.run);
    if (!c.messages.empty()) {
        ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(read));
        EXPECT_EQ(std::get<std::vector<std::string>>(read), c.messages);
        return;
    }
    // Stops the test here if the run was refused, since std::get on the other alternative would
    // throw.
    ASSERT_TRUE(std::holds_alternative<advice::ComplexVector>(read));
    const advice::ComplexVector& v = std::get<advice::ComplexVector>(read);
    // 1,1 at 40°, 0,9 at 200°, 0,5 at 300°, the phase in the instrument's sense.
    const double typed[3][2] = {{1.1, 40}, {0.9, 200}, {0.5, 300}};
    for (int p = 0; p < PlaneCount; ++p) {
        const std::complex<double> expected =
            std::polar(typed[p][0], typed[p][1] * std::numbers::pi / 180.0);
        // The distance between the complex numbers covers amplitude and phase in one check and has
        // no jump at 360°. For plane 2, 0.9 at 200° is about -0.846 - 0.308i.
        EXPECT_NEAR(std::abs(v(p) - expected), 0.0, 1e-12) << "plane " << p + 1;
    }
}

// Faults are gathered over the whole run in plane order, not cut off at the first. A text that is
// no number under the case's symbol, such as "x", an empty phase or "1.9" with a comma, gives the
// plain message; a negative amplitude such as "-0,9" gives the one ending in "!!!".
INSTANTIATE_TEST_SUITE_P(
    Runs, TypedRunTest,
    ::testing::Values(
        TypedRunCase{
            "comma", {"1,1", "40", "0,9", "200", "0,5", "300"}, ",", RunName::CheckRun, {}},
        TypedRunCase{"point", {"1.1", "40", "0.9", "200", "0.5", "300"}, ".", RunName::RunOne, {}},
        TypedRunCase{"check_run_faults",
                     {"x", "40", "-0,9", "200", "0,5", ""},
                     ",",
                     RunName::CheckRun,
                     {"Неверно задан Vo1, контрольный пуск",
                      "Неверно задан Vo2, контрольный пуск !!!",
                      "Неверно задан Fo3, контрольный пуск"}},
        TypedRunCase{"run_one_faults",
                     {"-3,1", "75", "4,4", "310", "1.9", "200"},
                     ",",
                     RunName::RunOne,
                     {"Неверно задан Vo1, пуск 1 !!!", "Неверно задан Vo3, пуск 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rotekar::job
