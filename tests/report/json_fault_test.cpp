// Where a request spread over lines goes wrong: the first byte at which it stops being JSON
// nested as deep as a request may be, as a line and a column.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "json_fault.h"

namespace rotekar::report {
namespace {

constexpr std::size_t Depth = 4;

struct FaultCase {
    std::string name;
    std::string text;
    std::optional<std::size_t> line; // none: no fault
    std::size_t column = 0;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<FaultCase> FaultCases{
    {"Valid", "{\n  \"a\": [1, -2.5e3, true, false, null],\n  \"b\": {\"c\": \"x\\u0416\"}\n}",
     std::nullopt},
    {"ValidSurrogatePair", "[\"\\ud83d\\ude00\"]", std::nullopt},
    {"ScalarAtTheTop", "7", std::nullopt},
    {"MissingComma", "{\n  \"a\": 1\n  \"b\": 2\n}", 3, 3},
    {"MissingColon", "{\n\"a\" 1}", 2, 5},
    {"TrailingComma", "{\"a\": 1,\n}", 2, 1},
    {"UnclosedObject", "{\"a\": 1\n", 2, 1},
    {"ContentAfterTheValue", "{}\n{}", 2, 1},
    {"SheetLine", "7,2;238\n4,9;114", 1, 2},
    {"RawLineBreakInString", "{\"machine\": \"Дымосос\nДН\"}", 1, 21},
    {"RawTabInString", "{\n\"a\": \"x\ty\"}", 2, 8},
    {"StringLeftOpen", "{\n\"a\": \"xy", 2, 9},
    {"BadEscape", "[\n\"ab\\q\"]", 2, 4},
    {"ShortUnicodeEscape", "[\"\\u12\"]", 1, 3},
    {"LoneHighSurrogate", "[\n\"\\ud800x\"]", 2, 2},
    {"LoneLowSurrogate", "[\"\\udc00\"]", 1, 3},
    {"NotUtf8CountsAsOneColumn", "[\"Ж\xff\"]", 1, 4},
    {"NotUtf8BeforeAnEarlierGrammarFault", "{x\n\"\xc0\"}", 2, 2},
    {"LeadingZero", "[\n01]", 2, 2},
    {"NoDigitsAfterPoint", "[1.]", 1, 4},
    {"NoDigitsInExponent", "[1e+]", 1, 5},
    {"BeyondDouble", "[\n 1, 1e400]", 2, 5},
    {"BadLiteral", "[\ntru]", 2, 1},
    {"Empty", "", 1, 1},
    {"DeepestAllowed", "[[[[1]]]]", std::nullopt},
    {"TooDeep", "[[[\n [[1]]]]]", 2, 3},
    {"ColumnsCountCharacters", "{\"Дым\": 1 2}", 1, 11},
    {"CarriageReturnIsSpace", "{\"a\": 1,\r\n \"b\" 2}", 2, 6},
};

class JsonFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(JsonFaultTest, FindsTheFirstFault) {
    const FaultCase& c = GetParam();
    const auto fault = JsonFaultOffset(c.text, Depth);
    ASSERT_EQ(fault.has_value(), c.line.has_value()) << (fault ? *fault : 0);
    if (!fault)
        return;
    const TextPosition at = PositionAt(c.text, *fault);
    EXPECT_EQ(at.line, *c.line);
    EXPECT_EQ(at.column, c.column);
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonFaultTest, testing::ValuesIn(FaultCases),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             return info.param.name;
                         });

// The reader's message is kept word for word on one line, so that it is rotekar-calc's.
TEST(JsonFaultMessage, PositionOnlyWhenSpreadOverLines) {
    EXPECT_EQ(WithFaultPosition("{\"a\":1 \"b\":2}", "not valid JSON (structure)", Depth),
              "not valid JSON (structure)");
    EXPECT_EQ(WithFaultPosition("{\n\"a\":1\n\"b\":2}", "not valid JSON (structure)", Depth),
              "line 3, column 1: not valid JSON (structure)");
    // Valid JSON with a fault of a member: the message names the member.
    EXPECT_EQ(WithFaultPosition("{\n\"x\":1}", "unknown key \"x\"", Depth), "unknown key \"x\"");
}

} // namespace
} // namespace rotekar::report
