#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "result_format.h"

namespace rotekar {
namespace {

struct FormatCase {
    const char* name;
    double value;
    const char* symbol;
    std::string expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatFixedTwoTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFixedTwoTest, Writes) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatFixedTwo(c.value, c.symbol), c.expected);
}

const FormatCase kFormatCases[] = {
    {"HalfRoundsAwayFromZero", 0.125, ",", "0,13"},
    {"Half", 0.5, ",", "0,50"},
    {"Zero", 0.0, ",", "0,00"},
    {"NegativeZero", -0.0, ",", "0,00"},
    {"Whole", 360.0, ",", "360,00"},
    {"PointSymbol", 46.4653, ".", "46.47"},
    {"MultiByteSymbol", 2.5, "\xD9\xAB",
     "2\xD9\xAB"
     "50"},
    // 1.005 is stored just below the half-way point: the decimal expansion decides.
    {"JustBelowHalfRoundsDown", 1.005, ",", "1,00"},
    {"AnotherJustBelowHalf", 2.675, ",", "2,67"},
    {"JustAboveHalfRoundsUp", 999.995, ",", "1000,00"},
    {"SmallestShown", 0.005, ",", "0,01"},
    {"BelowSmallestShown", 0.0049999999, ",", "0,00"},
    {"Tiny", 1e-300, ",", "0,00"},
    {"CarryIntoNewDigit", 9.999, ",", "10,00"},
    {"NoGrouping", 1234567.891, ",", "1234567,89"},
    {"JustBelow1E18", 999999999999999872.0, ",", "999999999999999872,00"},
    {"Exactly1E18", 1e18, ",", "1E18"},
    {"ExponentForm", 1.5e20, ",", "1,5E20"},
    {"ExponentFormPoint", 1.5e20, ".", "1.5E20"},
    {"ExponentFifteenDigits", 1.23456789012345678e25, ",", "1,23456789012346E25"},
    {"ExponentCarry", 9.999999999999999e30, ",", "1E31"},
    {"LargestDouble", 1.7976931348623157e308, ",", "1,79769313486232E308"},
    {"NegativeValue", -2.5, ",", "-2,50"},
    {"NegativeRoundingToZero", -0.001, ",", "0,00"},
    {"AngleNear360", 359.99999999999994, ",", "360,00"},
};

INSTANTIATE_TEST_SUITE_P(Format, FormatFixedTwoTest, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rotekar

namespace rotekar {
namespace {

// The same rule worked out another way: printf's 18 significant digits as one integer M,
// value = M × 10^(e − 17), and the hundredths rounded half up in integer arithmetic
// (values below 10^17 fit 64 bits).
std::string ReferenceFixedTwo(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17e", value);
    long long mantissa = 0;
    for (const char* p = text; *p != 'e'; ++p) {
        if (*p != '.')
            mantissa = mantissa * 10 + (*p - '0');
    }
    const int e = std::atoi(std::strchr(text, 'e') + 1);
    unsigned long long hundredths = static_cast<unsigned long long>(mantissa);
    if (e >= 15) {
        for (int i = 0; i < e - 15; ++i)
            hundredths *= 10;
    } else {
        unsigned long long divisor = 1;
        for (int i = 0; i < 15 - e; ++i)
            divisor *= 10;
        hundredths = (hundredths + divisor / 2) / divisor;
    }
    const unsigned long long whole = hundredths / 100;
    const int cents = static_cast<int>(hundredths % 100);
    char result[64];
    std::snprintf(result, sizeof result, "%llu,%02d", whole, cents);
    return result;
}

TEST(FormatFixedTwoTest, AgreesWithAnIntegerWorkingOnRandomValues) {
    std::mt19937_64 random(18);
    std::uniform_real_distribution<double> decade(-3.0, 17.0);
    std::uniform_real_distribution<double> angle(0.0, 360.0);
    for (int i = 0; i < 100000; ++i) {
        const double v = i % 2 ? std::pow(10.0, decade(random)) : angle(random);
        ASSERT_EQ(FormatFixedTwo(v, ","), ReferenceFixedTwo(v)) << std::hexfloat << v;
    }
}

// The values a quick reading of the binary form could get wrong: a few units in the last
// place either side of every kind of half hundredth (where the two roundings decide), of
// either sign, from tiny values to beyond where the quick reading stops (10^15).
TEST(FormatFixedTwoTest, AgreesWithAnIntegerWorkingNearHalfHundredths) {
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> decade(-2.0, 16.5);
    for (int i = 0; i < 200000; ++i) {
        const double hundredths = std::floor(std::pow(10.0, decade(random)));
        double v = (hundredths + 0.5) / 100.0;
        for (int step = i % 7 - 3; step < 0; ++step)
            v = std::nextafter(v, 0.0);
        for (int step = i % 7 - 3; step > 0; --step)
            v = std::nextafter(v, INFINITY);
        const std::string expected = ReferenceFixedTwo(v);
        ASSERT_EQ(FormatFixedTwo(v, ","), expected) << std::hexfloat << v;
        ASSERT_EQ(FormatFixedTwo(-v, ","), expected == "0,00" ? expected : "-" + expected)
            << std::hexfloat << -v;
    }
}

} // namespace
} // namespace rotekar
