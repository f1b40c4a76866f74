// A job's texts as the report draws them: line breaks kept in the body and made spaces on one
// line, what would act (controls, bidirectional overrides, invisible format characters) left
// out of both.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "drawn_text.h"

namespace rotekar::report {
namespace {

struct DrawnCase {
    std::string name;
    std::string text;
    std::string oneLine;
    std::string lines;
};

void PrintTo(const DrawnCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<DrawnCase> DrawnCases{
    {"Plain", "Дымосос ДН-17", "Дымосос ДН-17", "Дымосос ДН-17"},
    {"LineFeed", "Первая строка\nВторая строка", "Первая строка Вторая строка",
     "Первая строка\nВторая строка"},
    {"CarriageReturnLineFeed", "a\r\nb", "a b", "a\nb"},
    {"CarriageReturnAlone", "a\rb", "a b", "a\nb"},
    {"SeparatorsAndNextLine", "a\u2028b\u2029c\u0085d", "a b c d", "a\nb\nc\nd"},
    {"BlankLineKeptInTheBody", "a\n\nb", "a b", "a\n\nb"},
    {"BreaksAtTheEnds", "\n a\n", "a", "\n a\n"},
    {"Tab", "a\tb", "a b", "a b"},
    {"TitleSequence", "ДН\x1b]0;pwned\x07-17", "ДН]0;pwned-17", "ДН]0;pwned-17"},
    {"ColourAndOverride", "\x1b[31mX\u202e", "[31mX", "[31mX"},
    {"C1AndDelete", "a\u009b2J\x7f", "a2J", "a2J"},
    {"IsolatesAndMarks", "\u2066a\u2069\u200eb\u200f\u061c", "ab", "ab"},
    {"InvisibleFormat", "a\u200bb\u2060c\ufeffd\U000E0041", "abcd", "abcd"},
    {"NotUtf8", "a\xff", "a\uFFFD", "a\uFFFD"},
    {"BreakBetweenHiddenCharacters", "a\x1b\n\x1b b", "a  b", "a\n b"},
    {"OnlyHidden", "\x1b\u202e", "", ""},
};

class DrawnTextTest : public testing::TestWithParam<DrawnCase> {};

TEST_P(DrawnTextTest, KeepsWhatShowsAndTheLines) {
    const DrawnCase& c = GetParam();
    EXPECT_EQ(OneLineText(c.text), c.oneLine);
    EXPECT_EQ(MultiLineText(c.text), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Texts, DrawnTextTest, testing::ValuesIn(DrawnCases),
                         [](const testing::TestParamInfo<DrawnCase>& info) {
                             return info.param.name;
                         });

// A job member other than the notes keeps its first lines; the rest is joined with spaces.
TEST(DrawnTextLines, PastTheLimitBreaksBecomeSpaces) {
    EXPECT_EQ(MultiLineText("1\n2\n3\n4\n5\r\n\n6", 4), "1\n2\n3\n4 5 6");
    EXPECT_EQ(MultiLineText("1\n2", 1), "1 2");
}

} // namespace
} // namespace rotekar::report
