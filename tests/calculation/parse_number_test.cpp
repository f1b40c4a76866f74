#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "decimal_number.h"

namespace rotekar {
namespace {

struct ParseCase {
    const char* name;
    std::string text;
    const char* symbol;
    std::optional<long double> expected; // nullopt: not a number
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ReadsTheGrammar) {
    const ParseCase& c = GetParam();
    const std::optional<long double> value = ParseNumber(c.text, c.symbol);
    ASSERT_EQ(value.has_value(), c.expected.has_value()) << "text [" << c.text << "]";
    if (value) {
        EXPECT_EQ(*value, *c.expected) << "text [" << c.text << "]";
        EXPECT_EQ(std::signbit(*value), std::signbit(*c.expected)) << "text [" << c.text << "]";
    }
}

const ParseCase kParseCases[] = {
    {"DefaultAmplitude", "7,2", ",", 7.2L},
    {"SpacesAround", " 7,2 ", ",", 7.2L},
    {"ManySpacesAround", "   7,2    ", ",", 7.2L},
    {"PlusSign", "+7,2", ",", 7.2L},
    {"MinusSign", "-7,2", ",", -7.2L},
    {"PointUnderComma", "7.2", ",", std::nullopt},
    {"TrailingTab", "7,2\t", ",", std::nullopt},
    {"LeadingTab", "\t7,2", ",", std::nullopt},
    {"NonBreakingSpace",
     "\xC2\xA0"
     "7",
     ",", std::nullopt},
    {"GroupingSpace", "1 000", ",", std::nullopt},
    {"TwoSymbols", "1,2,3", ",", std::nullopt},
    {"LoneComma", ",", ",", 0.0L},
    {"LoneCommaWithSpaces", "  ,  ", ",", 0.0L},
    {"TrailingComma", "5,", ",", 5.0L},
    {"LeadingComma", ",5", ",", 0.5L},
    {"NegativeZero", "-0", ",", -0.0L},
    {"NegativeZeroFraction", "-,0", ",", -0.0L},
    {"SignSpaceDigit", "- 5", ",", std::nullopt},
    {"TwoSigns", "+-5", ",", std::nullopt},
    {"LoneSign", "-", ",", std::nullopt},
    {"SignThenComma", "-,", ",", -0.0L},
    {"EmptyText", "", ",", std::nullopt},
    {"OnlySpaces", "   ", ",", std::nullopt},
    {"NoData", "н.д.", ",", std::nullopt},
    {"Letters", "abc", ",", std::nullopt},
    {"ExponentWithoutDigits", "5E", ",", 5.0L},
    {"ExponentSignWithoutDigits", "5e-", ",", 5.0L},
    {"CommaThenExponent", "5,E2", ",", 500.0L},
    {"LowerExponentPlus", "1e+2", ",", 100.0L},
    {"NegativeExponent", "25e-1", ",", 2.5L},
    {"ExponentOnly", "E5", ",", std::nullopt},
    {"SpaceBeforeExponent", "5 E2", ",", std::nullopt},
    {"SpaceAfterExponentLetter", "5E 2", ",", std::nullopt},
    {"SpaceAfterExponentSign", "5E- 2", ",", std::nullopt},
    {"LargestExponentOfZero", "0E4999", ",", 0.0L},
    {"FifthExponentDigitLeftOver", "0E5000", ",", std::nullopt},
    {"FifthExponentDigitOfOneLeftOver", "1E5001", ",", std::nullopt},
    {"FourExponentDigitsBeyondRange", "1E4990", ",", std::nullopt},
    {"ExponentWithLeadingZeroTakesFourDigits", "0E0500", ",", 0.0L},
    {"LeadingZerosInExponent", "1E0002", ",", 100.0L},
    {"TinyUnderflowsToZero", "1E-400", ",", 1e-400L},
    {"BelowExtendedRangeIsZero", "1E-4999", ",", 0.0L},
    {"BeyondDoubleWithinExtended", "1E309", ",", 1e309L},
    {"BeyondExtendedRange", "1E4933", ",", std::nullopt},
    {"LargestExtendedExponent", "1E4932", ",", 1e4932L},
    {"ExtendedMaxRounding", "1,18973149535723176502E4932", ",",
     std::numeric_limits<long double>::max()},
    {"PointSymbol", "7.2", ".", 7.2L},
    {"CommaUnderPoint", "7,2", ".", std::nullopt},
    {"MultiByteSymbol",
     "7\xD9\xAB"
     "25",
     "\xD9\xAB", 7.25L},
    {"HalfOfMultiByteSymbol",
     "7\xD9"
     "25",
     "\xD9\xAB", std::nullopt},
    {"HexadecimalNotAccepted", "0x10", ".", std::nullopt},
    {"InfinityNotAccepted", "inf", ".", std::nullopt},
    {"NanNotAccepted", "nan", ".", std::nullopt},
    {"TrailingLetter", "5a", ",", std::nullopt},
    {"EmbeddedNul", std::string("5\0", 2), ",", std::nullopt},
    {"FractionDigitsScaleValue", "0,000000000000000000000000000001", ",", 1e-30L},
    {"ManyLeadingZeros", std::string(6000, '0') + "1", ",", 1.0L},
    {"DigitStringBeyondRange", "1" + std::string(5000, '0') + ",E-5000", ",", std::nullopt},
    {"LongDigitStringWithinRange", "1" + std::string(4932, '0') + "E-4932", ",", 1.0L},
    {"LongDigitStringJustBeyondRange", "2" + std::string(4932, '0') + "E-4932", ",", std::nullopt},
    {"CorrectRoundingAtExtended", "0,1", ",", 0.1L},
    {"PiDigits", "3,14159265358979323846264338327950288", ",",
     3.14159265358979323846264338327950288L},
};

INSTANTIATE_TEST_SUITE_P(Grammar, ParseNumberTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecimalSymbolTest, OnlyOneCharacterIsASymbol) {
    EXPECT_EQ(DecimalSymbolFromSetting(","), ",");
    EXPECT_EQ(DecimalSymbolFromSetting("."), ".");
    EXPECT_EQ(DecimalSymbolFromSetting("\xD9\xAB"), "\xD9\xAB"); // Arabic decimal separator
    EXPECT_EQ(DecimalSymbolFromSetting(""), ".");
    EXPECT_EQ(DecimalSymbolFromSetting(",,"), ".");
    EXPECT_EQ(DecimalSymbolFromSetting("\xD9"), "."); // a broken sequence
    EXPECT_EQ(DecimalSymbolFromSetting("\xD9\xAB,"), ".");
    EXPECT_EQ(DecimalSymbolFromSetting("\xE0\x80\xAC"), "."); // an overlong comma
    EXPECT_EQ(DecimalSymbolFromSetting("\xED\xA0\x80"), "."); // a surrogate
}

} // namespace
} // namespace rotekar

namespace rotekar {
namespace {

// Short readings take a quicker road than long ones; both must round the decimal value
// exactly as the C library's correctly rounded conversion does.
TEST(ParseNumberTest, RoundsLikeTheLibraryConversionOnRandomTexts) {
    std::mt19937_64 random(4932);
    std::uniform_int_distribution<int> digitCount(1, 24);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-40, 40);
    for (int i = 0; i < 200000; ++i) {
        std::string digits;
        const int count = digitCount(random);
        for (int d = 0; d < count; ++d)
            digits.push_back(static_cast<char>('0' + digit(random)));
        const int point = std::uniform_int_distribution<int>(0, count)(random);
        const int x = exponent(random);
        const std::string text =
            digits.substr(0, point) + "," + digits.substr(point) + "E" + std::to_string(x);
        const std::string reference = digits + "e" + std::to_string(x - (count - point));
        const long double expected = std::strtold(reference.c_str(), nullptr);
        const std::optional<long double> value = ParseNumber(text, ",");
        ASSERT_TRUE(value.has_value()) << text;
        ASSERT_EQ(*value, expected) << text;
    }
}

// The usual readings, without an exponent, take the quickest road while they have at most
// 19 significant digits and 27 decimals: texts on both sides of both limits, with leading
// zeros, signs and spaces, must round exactly as the library's conversion does.
TEST(ParseNumberTest, RoundsLikeTheLibraryConversionWithoutExponent) {
    std::mt19937_64 random(19);
    std::uniform_int_distribution<int> digitCount(1, 32);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> zeros(0, 12);
    for (int i = 0; i < 200000; ++i) {
        std::string digits(static_cast<std::size_t>(i % 3 == 0 ? zeros(random) : 0), '0');
        const int count = digitCount(random);
        for (int d = 0; d < count; ++d)
            digits.push_back(static_cast<char>('0' + digit(random)));
        const auto size = static_cast<int>(digits.size());
        const int point = std::uniform_int_distribution<int>(0, size)(random);
        const char* sign = i % 5 == 0 ? "-" : i % 7 == 0 ? "+" : "";
        const std::string spaces(static_cast<std::size_t>(i % 4), ' ');
        const std::string text =
            spaces + sign + digits.substr(0, point) + "," + digits.substr(point) + spaces;
        const std::string reference =
            std::string(sign) + digits + "e" + std::to_string(-(size - point));
        const long double expected = std::strtold(reference.c_str(), nullptr);
        const std::optional<long double> value = ParseNumber(text, ",");
        ASSERT_TRUE(value.has_value()) << text;
        ASSERT_EQ(*value, expected) << text;
        ASSERT_EQ(std::signbit(*value), std::signbit(expected)) << text;
    }
}

} // namespace
} // namespace rotekar
