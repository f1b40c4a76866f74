// rotekar-calc on inputs built to hurt: numbers beyond the double range, lines past the
// line limit, deep nesting, huge keys, a NUL inside a line, a byte-order mark, stray lines in
// a sheet. Every JSON line gets its answer; a sheet is refused at the line that breaks it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "requests.h"

namespace rotekar::test {
namespace {

// 1048576 bytes, the number the messages below spell out, so the two have to change together. The
// newline is not counted: a line of exactly this length followed by one is still read.
constexpr std::size_t LineLimit = 1024 * 1024;
// U+FEFF in UTF-8, which takes three bytes.
const std::string Bom = "\xEF\xBB\xBF";

const std::string Default = RequestText(Sheet::Defaults());
// The expected output of several lines is built by joining this with InputError texts in the order
// of the lines.
const std::string DefaultAnswer = DefaultResults;

// std::string's own count constructor repeats a single char, which cannot hold a character of two
// bytes such as ж.
std::string Repeated(const std::string& text, int count) {
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// A request padded with spaces after its closing brace to exactly `size` bytes.
std::string PaddedRequest(std::size_t size) {
    // The size must not be below Default.size(): the subtraction is unsigned and would wrap to a
    // huge count. Spaces after the closing brace are whitespace to JSON, so the length changes and
    // the meaning does not.
    return Default + std::string(size - Default.size(), ' ');
}

class JsonlHostileLines : public testing::TestWithParam<JsonlCase> {};

TEST_P(JsonlHostileLines, EveryLineGetsItsAnswer) {
    ExpectJsonlAnswers(GetParam());
}

const std::string NumberTooLarge =
    "not valid JSON (a number that is malformed or beyond the double range)";
const std::string Structure = "not valid JSON (structure)";
const std::string TooLong = "line longer than the limit of 1048576 bytes";
const std::string TooDeep = "nested deeper than a request can be";

// The NUL case passes the length 6, as a string built from the literal alone would end at the NUL.
// Long names are cut to at most 64 bytes, between characters: 100000 k's leave 64, but 63 x's and
// a two-byte ж would make 65, so the ж is dropped whole. One array inside a field is still
// answered with the field's name; five are refused for their depth. The expected texts keep a
// backslash before quote marks because these stand inside a JSON string.
INSTANTIATE_TEST_SUITE_P(
    Lines, JsonlHostileLines,
    testing::Values(
        JsonlCase{"NumberBeyondDoubleRangeDoesNotStopTheRun", "{}\n{\"x\":1e400}\n{}\n", 65,
                  InputError(1, R"(no \"fields\" object)") + InputError(2, NumberTooLarge) +
                      InputError(3, R"(no \"fields\" object)")},
        JsonlCase{"NumberBeyondDoubleRangeInsideFields",
                  R"({"fields":{"EditV10":-1e400}})"
                  "\n" +
                      Default + "\n",
                  65, InputError(1, NumberTooLarge) + DefaultAnswer},
        JsonlCase{"NulAndJunkAfterAnObject", Default + std::string("\0junk\n", 6) + Default + "\n",
                  65, InputError(1, Structure) + DefaultAnswer},
        JsonlCase{"LineAtTheLimitIsRead", PaddedRequest(LineLimit) + "\n", 0, DefaultAnswer},
        JsonlCase{"LineOverTheLimitIsRefusedAndSkipped",
                  PaddedRequest(LineLimit + 1) + "\n" + Default + "\n", 65,
                  InputError(1, TooLong) + DefaultAnswer},
        JsonlCase{"VeryLongLineWithoutEnd", std::string(5 * LineLimit, '['), 65,
                  InputError(1, TooLong)},
        JsonlCase{"DeepArrays", std::string(100000, '[') + std::string(100000, ']') + "\n", 65,
                  InputError(1, TooDeep)},
        JsonlCase{"DeepInsideAField",
                  R"({"fields":{"EditV10":[[[[[1]]]]]}})"
                  "\n",
                  65, InputError(1, TooDeep)},
        JsonlCase{"OneLevelDeeperIsStillNamed",
                  R"({"fields":{"EditV10":[1]}})"
                  "\n",
                  65, InputError(1, R"(field \"EditV10\" is not a string)")},
        JsonlCase{"HugeKeyIsCutShort", "{\"" + std::string(100000, 'k') + "\":1}\n", 65,
                  InputError(1, R"(unknown key \")" + std::string(64, 'k') + R"(…\")")},
        JsonlCase{"HugeFieldNameIsCutAtACharacter",
                  "{\"fields\":{\"" + std::string(63, 'x') + Repeated("ж", 1000) + "\":\"1\"}}\n",
                  65, InputError(1, R"(unknown field \")" + std::string(63, 'x') + R"(…\")")},
        JsonlCase{"ByteOrderMarkAtTheStartIsSkipped", Bom + Default + "\n", 0, DefaultAnswer},
        JsonlCase{"ByteOrderMarkOnALaterLineIsNotJson", Default + "\n" + Bom + Default + "\n", 65,
                  DefaultAnswer + InputError(2, Structure)}),
    [](const testing::TestParamInfo<JsonlCase>& info) { return info.param.name; });

struct SheetCase {
    std::string name;
    // With no arguments the sheet comes from standard input; EndlessZeros names a file instead and
    // leaves the input empty.
    std::vector<std::string> args;
    std::string input;
    int exitCode;
    // The complete error output, with the program's name, the line number and the final newline.
    std::string err;
};

void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileSheets : public testing::TestWithParam<SheetCase> {};

TEST_P(HostileSheets, AreRefusedAtTheLineThatBreaksThem) {
    const SheetCase& c = GetParam();
    const ProcessResult result = RunCalc(c.args, c.input, Russian);
    EXPECT_EQ(result.exitCode, c.exitCode);
    // A refused sheet prints no partial results, even when good lines came before the bad one.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.err);
}

const std::string DefaultSheet = Sheet::Defaults().Text();
const std::string SheetTooLong = "longer than the limit of 1048576 bytes\n";

INSTANTIATE_TEST_SUITE_P(
    Sheets, HostileSheets,
    testing::Values(
        SheetCase{"OneHugeLine",
                  {},
                  std::string(3 * LineLimit, ';') + "\n",
                  65,
                  "rotekar-calc: line 1: " + SheetTooLong},
        SheetCase{"HugeLastLine",
                  {},
                  DefaultSheet.substr(0, DefaultSheet.rfind('\n', DefaultSheet.size() - 2) + 1) +
                      std::string(LineLimit + 1, '7') + "\n",
                  65,
                  "rotekar-calc: line 4: " + SheetTooLong},
        SheetCase{"EndlessZeros", {"/dev/zero"}, "", 65, "rotekar-calc: line 1: " + SheetTooLong},
        SheetCase{"BlankLineBeforeFourRuns",
                  {},
                  DefaultSheet.substr(0, DefaultSheet.find('\n') + 1) + "\n" +
                      DefaultSheet.substr(DefaultSheet.find('\n') + 1),
                  65,
                  "rotekar-calc: line 2: expected 6 fields separated by ';', found 1\n"},
        SheetCase{"BlankFirstLine",
                  {},
                  "\n" + DefaultSheet,
                  65,
                  "rotekar-calc: line 1: expected 6 fields separated by ';', found 1\n"},
        SheetCase{"HeaderLineOfSixNames",
                  {},
                  "Vo1;Fo1;Vo2;Fo2;Vo3;Fo3\n" + DefaultSheet,
                  65,
                  "rotekar-calc: line 1: a header line: a sheet has 4 lines, one per run and "
                  "no header\n"},
        SheetCase{"HeaderLineOfOneName",
                  {},
                  "readings\n" + DefaultSheet,
                  65,
                  "rotekar-calc: line 1: expected 6 fields separated by ';', found 1\n"},
        SheetCase{"FifthRunAfterBlankLines",
                  {},
                  DefaultSheet + "\n\n1;2;3;4;5;6\n",
                  65,
                  "rotekar-calc: line 7: unexpected: a sheet has 4 lines, one per run; found a "
                  "fifth\n"}),
    [](const testing::TestParamInfo<SheetCase>& info) { return info.param.name; });

TEST(SheetLimits, LineAtTheLimitIsRead) {
    // Spaces before a reading do not change it, so the first line can be padded to the limit.
    const std::string firstLine = "7,2;238;13,5;296;3,5;128";
    // The spaces and the readings together make exactly LineLimit bytes; the newline comes on top
    // of that.
    const std::string padded = std::string(LineLimit - firstLine.size(), ' ') + firstLine;
    // The default sheet is taken from its first newline on, so the padded line gets its ending and
    // runs 2 to 4 follow unchanged.
    const ProcessResult result =
        RunCalc({}, padded + DefaultSheet.substr(DefaultSheet.find('\n')), Russian);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(result.out.starts_with("М1, %\t46,47\n")) << result.out;
}

TEST(SheetLimits, ByteOrderMarkAtTheStartIsSkipped) {
    const ProcessResult result = RunCalc({}, Bom + DefaultSheet, Russian);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(result.out.starts_with("М1, %\t46,47\n")) << result.out;
}

// In JSON lines a later mark is refused as bad structure with exit code 65; here the lines are
// still read and the mark is just part of a reading.
TEST(SheetLimits, ByteOrderMarkOnALaterLineStaysInTheField) {
    const std::string secondLine = DefaultSheet.substr(DefaultSheet.find('\n') + 1);
    const ProcessResult result = RunCalc(
        {}, DefaultSheet.substr(0, DefaultSheet.find('\n') + 1) + Bom + secondLine, Russian);
    // 1 and not 65: the sheet has its four lines of six fields, and a value in it is wrong. The
    // message goes to standard output, where the results would have been.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "Неверно задан Vo1, пуск 2\n");
}

} // namespace
} // namespace rotekar::test
