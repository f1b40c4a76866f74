// The one rule for a user's text in a message: what would act on a terminal is written as an
// escape, what is not UTF-8 byte by byte, a long text is cut at a character.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "shown_text.h"

namespace rotekar {
namespace {

struct ShownCase {
    std::string name;
    std::string text;
    std::size_t limit;
    std::string shown;
};

void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<ShownCase> ShownCases{
    {"Plain", "job.json", WholeText, "job.json"},
    {"Cyrillic", "Дымосос ДН-17", WholeText, "Дымосос ДН-17"},
    {"Empty", "", WholeText, ""},
    {"ColourEscapeAndOverride", "\x1b[31mX\u202e", WholeText, "\\u001b[31mX\\u202e"},
    {"TitleSequence", "\x1b]0;pwned\x07", WholeText, "\\u001b]0;pwned\\u0007"},
    {"LineBreaks", "a\r\nb\n", WholeText, "a\\u000d\\u000ab\\u000a"},
    {"Tab", "a\tb", WholeText, "a\\u0009b"},
    {"Delete", "a\x7f", WholeText, "a\\u007f"},
    {"C1Csi", "1\u009b2J", WholeText, "1\\u009b2J"},
    {"Isolates", "\u2066x\u2069", WholeText, "\\u2066x\\u2069"},
    {"Marks", "\u200e\u200f\u061c", WholeText, "\\u200e\\u200f\\u061c"},
    {"LineAndParagraphSeparators", "\u2028\u2029", WholeText, "\\u2028\\u2029"},
    {"ZeroWidthAndByteOrderMark", "a\u200bb\ufeff", WholeText, "a\\u200bb\\ufeff"},
    {"Tag", "\U000E0041", WholeText, "\\U000e0041"},
    {"NotUtf8", "a\xff\xc0z", WholeText, "a\\xff\\xc0z"},
    {"CutShortSequence", "\xd0", WholeText, "\\xd0"},
    {"NoBreakSpaceShows", "1\u00a0000", WholeText, "1\u00a0000"},
    {"AtTheLimit", std::string(64, 'k'), 64, std::string(64, 'k')},
    {"CutAtTheLimit", std::string(65, 'k'), 64, std::string(64, 'k') + "…"},
    {"CutBeforeACharacter", "abc" + std::string("Ж"), 4, "abc…"},
    {"CutCountsBytesBeforeEscaping", "\x1b\x1b\x1b", 2, "\\u001b\\u001b…"},
    // A character is at most four bytes: further back than three they are stray ones.
    {"StrayContinuationBytesCut", std::string(10, '\x80'), 5, "\\x80\\x80…"},
};

class ShownTextTest : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownTextTest, EscapesWhatWouldActAndCuts) {
    const ShownCase& c = GetParam();
    EXPECT_EQ(ShownText(c.text, c.limit), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, ShownTextTest, testing::ValuesIn(ShownCases),
                         [](const testing::TestParamInfo<ShownCase>& info) {
                             return info.param.name;
                         });

} // namespace
} // namespace rotekar
