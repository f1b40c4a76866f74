// The one UTF-8 decoder: every well-formed sequence length at its edges, and each way a
// sequence can be ill-formed (RFC 3629).
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "utf8.h"

namespace rotekar {
namespace {

struct DecodeCase {
    std::string name;
    std::string bytes;
    std::optional<char32_t> value; // none: not well-formed at the start
    std::size_t length = 0;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<DecodeCase> DecodeCases{
    {"Nul", std::string(1, '\0'), U'\0', 1},
    {"LastAscii", "\x7F", U'\x7F', 1},
    {"AsciiBeforeMore", "ab", U'a', 1},
    {"FirstTwoByte", "\xC2\x80", U'\u0080', 2},
    {"ArabicDecimalSeparator", "\xD9\xAB", U'\u066B', 2},
    {"LastTwoByte", "\xDF\xBF", U'\u07FF', 2},
    {"FirstThreeByte", "\xE0\xA0\x80", U'\u0800', 3},
    {"LastBeforeSurrogates", "\xED\x9F\xBF", U'\uD7FF', 3},
    {"FirstAfterSurrogates", "\xEE\x80\x80", U'\uE000', 3},
    {"ByteOrderMark", "\xEF\xBB\xBF", U'\uFEFF', 3},
    {"FirstFourByte", "\xF0\x90\x80\x80", U'\U00010000', 4},
    {"LastCodePoint", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
    {"Empty", "", std::nullopt},
    {"LoneContinuation", "\x80", std::nullopt},
    {"OverlongTwoByteC0", "\xC0\xAF", std::nullopt},
    {"OverlongTwoByteC1", "\xC1\xBF", std::nullopt},
    {"OverlongThreeByteComma", "\xE0\x80\xAC", std::nullopt},
    {"OverlongFourByte", "\xF0\x8F\xBF\xBF", std::nullopt},
    {"FirstSurrogate", "\xED\xA0\x80", std::nullopt},
    {"LastSurrogate", "\xED\xBF\xBF", std::nullopt},
    {"BeyondUnicode", "\xF4\x90\x80\x80", std::nullopt},
    {"LeadF5", "\xF5\x80\x80\x80", std::nullopt},
    {"LeadFF", "\xFF", std::nullopt},
    {"CutShortTwoByte", "\xD9", std::nullopt},
    {"CutShortFourByte", "\xF0\x9F\x98", std::nullopt},
    {"AsciiInsteadOfContinuation", "\xD9,", std::nullopt},
    {"ThirdByteNotContinuation", "\xE2\x82\x41", std::nullopt},
};

class Utf8Decoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, ReadsWellFormedSequencesOnly) {
    const DecodeCase& c = GetParam();
    const std::optional<CodePoint> decoded = DecodeUtf8(c.bytes);
    if (!c.value) {
        EXPECT_FALSE(decoded.has_value());
        return;
    }
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->value, *c.value);
    EXPECT_EQ(decoded->length, c.length);
}

INSTANTIATE_TEST_SUITE_P(Sequences, Utf8Decoding, testing::ValuesIn(DecodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& info) {
                             return info.param.name;
                         });

struct CountCase {
    std::string name;
    std::string text;
    std::optional<std::size_t> count;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<CountCase> CountCases{
    {"Empty", "", 0},
    {"OneComma", ",", 1},
    {"TwoCommas", ",,", 2},
    {"MixedLengths", "a\xD9\xAB\xE2\x82\xAC\xF0\x9F\x98\x80", 4},
    {"BadByteAtTheEnd", ",\xFF", std::nullopt},
    {"CutShortAtTheEnd", "ab\xE2\x82", std::nullopt},
    {"SurrogateInside", "a\xED\xA0\x80z", std::nullopt},
};

class Utf8Counting : public testing::TestWithParam<CountCase> {};

TEST_P(Utf8Counting, CountsCharactersOfWellFormedTextsOnly) {
    EXPECT_EQ(CountUtf8(GetParam().text), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8Counting, testing::ValuesIn(CountCases),
                         [](const testing::TestParamInfo<CountCase>& info) {
                             return info.param.name;
                         });

} // namespace
} // namespace rotekar
