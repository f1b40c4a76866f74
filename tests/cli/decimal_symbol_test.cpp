// Which decimal symbols rotekar-calc takes: one UTF-8 character that the number rule and the
// sheet cannot mistake for anything else. The rule itself, then both ways of giving it.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "request/decimal_symbol_check.h"
#include "run_process.h"
#include "sheet.h"

namespace rotekar::test {
namespace {

using cli::CheckDecimalSymbol;
using cli::SymbolProblem;

// Passed to each run as an environment setting. A Russian locale normally writes a decimal comma,
// yet the expected messages below stay in English, so a message that followed the locale would
// fail these tests.
const std::vector<std::string> Russian{"LANG=ru_RU.UTF-8"};

// The name becomes the last part of the test's name, so it must be unique in its table and hold
// nothing but letters, digits and underscores.
struct SymbolCase {
    std::string name;
    std::string symbol;
    std::optional<SymbolProblem> problem; // none: accepted
};

// GoogleTest finds this overload by argument type; without it a failing case would be shown as raw
// bytes of the struct.
void PrintTo(const SymbolCase& c, std::ostream* os) {
    *os << c.name;
}

// NUL is built by length because the literal "\0" would convert to an empty string and test the
// Empty case again. CommaThenBadByte fixes the precedence: a string that is both too long and
// badly encoded counts as NotUtf8, not NotOneCharacter. OverlongSlash spells '/' (0x2F) in two
// bytes where one is enough, which UTF-8 forbids.
const std::vector<SymbolCase> SymbolCases{
    {"Comma", ",", std::nullopt},
    {"Point", ".", std::nullopt},
    {"ArabicDecimalSeparator", "\xD9\xAB", std::nullopt},
    {"MiddleDot", "\xC2\xB7", std::nullopt},
    {"LetterX", "x", std::nullopt},
    {"FourByteCharacter", "\xF0\x9F\x98\x80", std::nullopt},
    {"DigitZero", "0", SymbolProblem::Reserved},
    {"DigitNine", "9", SymbolProblem::Reserved},
    {"CapitalExponent", "E", SymbolProblem::Reserved},
    {"SmallExponent", "e", SymbolProblem::Reserved},
    {"Plus", "+", SymbolProblem::Reserved},
    {"Minus", "-", SymbolProblem::Reserved},
    {"FieldSeparator", ";", SymbolProblem::Reserved},
    {"Space", " ", SymbolProblem::Reserved},
    {"Tab", "\t", SymbolProblem::Reserved},
    {"Newline", "\n", SymbolProblem::Reserved},
    {"Nul", std::string(1, '\0'), SymbolProblem::Reserved},
    {"Delete", "\x7F", SymbolProblem::Reserved},
    {"C1Control", "\xC2\x85", SymbolProblem::Reserved},
    {"NoBreakSpace", "\xC2\xA0", SymbolProblem::Reserved},
    {"NarrowNoBreakSpace", "\xE2\x80\xAF", SymbolProblem::Reserved},
    {"ByteOrderMark", "\xEF\xBB\xBF", SymbolProblem::Reserved},
    {"Empty", "", SymbolProblem::NotOneCharacter},
    {"TwoCharacters", ",,", SymbolProblem::NotOneCharacter},
    {"LoneByteFF", "\xFF", SymbolProblem::NotUtf8},
    {"TruncatedSequence", "\xD9", SymbolProblem::NotUtf8},
    {"LoneContinuationByte", "\x80", SymbolProblem::NotUtf8},
    {"OverlongSlash", "\xC0\xAF", SymbolProblem::NotUtf8},
    {"Surrogate", "\xED\xA0\x80", SymbolProblem::NotUtf8},
    {"BeyondUnicode", "\xF4\x90\x80\x80", SymbolProblem::NotUtf8},
    {"CommaThenBadByte", ",\xFF", SymbolProblem::NotUtf8},
};

class DecimalSymbolRule : public testing::TestWithParam<SymbolCase> {};

TEST_P(DecimalSymbolRule, AcceptsOnlyOneUnmistakableCharacter) {
    const SymbolCase& c = GetParam();
    const auto checked = CheckDecimalSymbol(c.symbol);
    if (c.problem) {
        // ASSERT leaves the test here on a mismatch; going on would make std::get throw
        // std::bad_variant_access instead of reporting a plain failure.
        ASSERT_TRUE(std::holds_alternative<SymbolProblem>(checked));
        EXPECT_EQ(std::get<SymbolProblem>(checked), *c.problem);
    } else {
        ASSERT_TRUE(std::holds_alternative<DecimalSymbol>(checked));
        // An accepted symbol must come back byte for byte, including the multi-byte ones.
        EXPECT_EQ(std::get<DecimalSymbol>(checked), c.symbol);
    }
}

INSTANTIATE_TEST_SUITE_P(Symbols, DecimalSymbolRule, testing::ValuesIn(SymbolCases),
                         [](const testing::TestParamInfo<SymbolCase>& info) {
                             return info.param.name;
                         });

// The symbols that used to corrupt results, given on the command line: a usage error, one
// line on standard error, nothing on standard output.
struct OptionCase {
    std::string name;
    // The command line tests pass this as the argument itself, while the JSON tests paste it
    // between quotes unchanged, so there it must already be escaped for JSON.
    std::string value;
    // Holds just the part that varies; each test body adds its own fixed text in front.
    std::string message;
};

void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.name;
}

class DecimalSymbolOption : public testing::TestWithParam<OptionCase> {};

TEST_P(DecimalSymbolOption, RefusesWithStatus64) {
    const OptionCase& c = GetParam();
    const ProcessResult result =
        RunCalc({"--decimal-symbol", c.value}, Sheet::Defaults().Text(), Russian);
    EXPECT_EQ(result.exitCode, 64);
    EXPECT_EQ(result.out, "");
    // The newline belongs to the compared prefix, so extra text after the message on the same line
    // fails the test.
    EXPECT_TRUE(result.err.starts_with("rotekar-calc: " + c.message + "\n")) << result.err;
}

const std::string Reserved =
    "--decimal-symbol cannot be a digit, a sign, E, e, ';', whitespace or a control character";

INSTANTIATE_TEST_SUITE_P(
    CommandLine, DecimalSymbolOption,
    testing::Values(OptionCase{"Zero", "0", Reserved + ", got '0'"},
                    OptionCase{"CapitalE", "E", Reserved + ", got 'E'"},
                    OptionCase{"SmallE", "e", Reserved + ", got 'e'"},
                    OptionCase{"Plus", "+", Reserved + ", got '+'"},
                    OptionCase{"Minus", "-", Reserved + ", got '-'"},
                    OptionCase{"Semicolon", ";", Reserved + ", got ';'"},
                    OptionCase{"Space", " ", Reserved + ", got ' '"},
                    OptionCase{"Tab", "\t", Reserved + ", got '\\u0009'"},
                    OptionCase{"Newline", "\n", Reserved + ", got '\\u000a'"},
                    OptionCase{"InvalidUtf8", "\xFF",
                               "--decimal-symbol is not valid UTF-8, got '\\xff'"},
                    OptionCase{"LongValueIsCutShort", std::string(1000, 'a'),
                               "--decimal-symbol needs exactly one character, got '" +
                                   std::string(64, 'a') + "…'"}),
    [](const testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

// The same symbols in a JSON line: an input_error for that line, and the run goes on.
class DecimalSymbolMember : public testing::TestWithParam<OptionCase> {};

TEST_P(DecimalSymbolMember, GivesAnInputError) {
    const OptionCase& c = GetParam();
    // For the value 0 this gives {"decimal_symbol":"0","fields":{}} and a newline.
    const std::string line = R"({"decimal_symbol":")" + c.value +
                             R"(","fields":{}})"
                             "\n";
    const ProcessResult result = RunCalc({"--jsonl"}, line, Russian);
    EXPECT_EQ(result.exitCode, 65);
    // The message is inserted without JSON escaping, so a case's text must not contain double
    // quotes or backslashes.
    EXPECT_EQ(result.out, R"({"outcome":"input_error","line":1,"message":"\"decimal_symbol\" )" +
                              c.message + "\"}\n");
}

// Unlike the command line text, this neither names the option nor repeats the value; the test body
// supplies the member's name.
const std::string ReservedMember =
    "cannot be a digit, a sign, E, e, ';', whitespace or a control character";

// "\\t" reaches the program as a backslash and a t, since JSON allows no raw control characters
// inside strings. The rule must therefore be applied to the decoded character, not to the two
// characters in the line.
INSTANTIATE_TEST_SUITE_P(
    JsonLines, DecimalSymbolMember,
    testing::Values(
        OptionCase{"Zero", "0", ReservedMember}, OptionCase{"CapitalE", "E", ReservedMember},
        OptionCase{"SmallE", "e", ReservedMember}, OptionCase{"Plus", "+", ReservedMember},
        OptionCase{"Minus", "-", ReservedMember}, OptionCase{"Semicolon", ";", ReservedMember},
        OptionCase{"Space", " ", ReservedMember}, OptionCase{"EscapedTab", "\\t", ReservedMember},
        OptionCase{"EscapedNewline", "\\n", ReservedMember},
        OptionCase{"EscapedNoBreakSpace", "\\u00a0", ReservedMember}),
    [](const testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

// Kept out of the table because the whole line is refused as JSON, so the expected message does
// not start with the member's name as the parameterised test requires.
TEST(DecimalSymbolMember, InvalidUtf8IsNotJson) {
    const ProcessResult result =
        RunCalc({"--jsonl"}, "{\"decimal_symbol\":\"\xFF\",\"fields\":{}}\n", Russian);
    EXPECT_EQ(result.exitCode, 65);
    // The x delimiter is needed because the text itself contains )" after UTF-8, which would end a
    // plain raw string early.
    EXPECT_EQ(result.out,
              R"x({"outcome":"input_error","line":1,"message":"not valid JSON (not UTF-8)"})x"
              "\n");
}

} // namespace
} // namespace rotekar::test
