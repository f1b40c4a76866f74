// Lines built from patterns: each "%N" takes the N-th value, a value is never read as a
// pattern, and what is no placeholder stays as written.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "texts/line_pattern.h"

namespace rotekar::cli {
namespace {

struct FillCase {
    const char* name;
    std::string pattern;
    std::string first, second;
    std::string line;
};

std::ostream& operator<<(std::ostream& out, const FillCase& c) {
    return out << c.name;
}

class LinePatternTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(LinePatternTest, FillsThePlaceholders) {
    const FillCase& c = GetParam();
    EXPECT_EQ(Fill(c.pattern, {c.first, c.second}), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, LinePatternTest,
    ::testing::Values(FillCase{"in_order", "от %1 до %2 г·мм", "1,00", "2,50",
                               "от 1,00 до 2,50 г·мм"},
                      FillCase{"out_of_order_and_twice", "%2/%1/%2", "a", "b", "b/a/b"},
                      // "% пуска", "%\t", a trailing "%": no placeholders.
                      FillCase{"percent_signs_stay", "медиана %1 %\t90 % проб %", "3,00", "",
                               "медиана 3,00 %\t90 % проб %"},
                      FillCase{"value_is_not_a_pattern", "%1 и %2", "%2", "x", "%2 и x"},
                      FillCase{"beyond_the_values_stays", "%1 %3 %0", "a", "b", "a %3 %0"},
                      FillCase{"utf8_around", "плоск. %1", "3", "", "плоск. 3"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rotekar::cli
