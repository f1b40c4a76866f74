// rotekar-calc with one sheet: results, messages, exit statuses, malformed sheets and usage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run_process.h"
#include "sheet.h"

namespace rotekar::test {
namespace {

const std::vector<std::string> Russian{"LANG=ru_RU.UTF-8"};
const std::vector<std::string> CLocale{"LANG=C"};

std::string ResultLines(const std::string& m1, const std::string& m2, const std::string& m3,
                        const std::string& f1, const std::string& f2, const std::string& f3) {
    return "М1, %\t" + m1 + "\nМ2, %\t" + m2 + "\nМ3, %\t" + m3 + "\nF1,град.\t" + f1 +
           "\nF2,град.\t" + f2 + "\nF3,град.\t" + f3 + "\n";
}

const std::string DefaultResults =
    ResultLines("46,47", "126,58", "132,42", "53,39", "183,82", "23,24");

std::string AllMessages() {
    std::string text;
    for (int plane = 1; plane <= 3; ++plane) {
        for (int run = 1; run <= 4; ++run) {
            for (const char* kind : {"Vo", "Fo"}) {
                text += "Неверно задан " + std::string(kind) + std::to_string(plane) + ", пуск " +
                        std::to_string(run) + "\n";
            }
        }
    }
    return text;
}

std::string AmplitudeMessages() {
    std::string text;
    for (int plane = 1; plane <= 3; ++plane) {
        for (int run = 1; run <= 4; ++run)
            text +=
                "Неверно задан Vo" + std::to_string(plane) + ", пуск " + std::to_string(run) + "\n";
    }
    return text;
}

struct SheetCase {
    std::string name;
    std::vector<std::string> args;
    std::string input;
    std::vector<std::string> environment;
    int exitCode;
    std::string out;
    std::string err; // exact standard error; standard error must be empty when this is
};

void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.name;
}

class SheetMode : public testing::TestWithParam<SheetCase> {};

TEST_P(SheetMode, GivesTheExpectedOutputAndStatus) {
    const SheetCase& c = GetParam();
    const ProcessResult result = RunCalc(c.args, c.input, c.environment);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
}

const std::string Default = Sheet::Defaults().Text();

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SheetMode,
    testing::Values(
        SheetCase{"DefaultSheetCommaLocale", {}, Default, Russian, 0, DefaultResults, ""},
        SheetCase{"PointLocaleRefusesTheTwelveAmplitudes",
                  {},
                  Default,
                  CLocale,
                  1,
                  AmplitudeMessages(),
                  ""},
        SheetCase{"LcAllOverridesLang",
                  {},
                  Default,
                  {"LC_ALL=C", "LANG=ru_RU.UTF-8"},
                  1,
                  AmplitudeMessages(),
                  ""},
        SheetCase{"LcNumericOverridesLang",
                  {},
                  Default,
                  {"LC_NUMERIC=ru_RU.UTF-8", "LANG=C"},
                  0,
                  DefaultResults,
                  ""},
        SheetCase{"ArabicLocaleReadsAndWritesItsSymbol",
                  {},
                  Sheet::Defaults().WithSymbol("٫").Text(),
                  {"LANG=ar_EG.UTF-8"},
                  0,
                  ResultLines("46٫47", "126٫58", "132٫42", "53٫39", "183٫82", "23٫24"),
                  ""},
        SheetCase{"OptionOverridesTheLocale",
                  {"--decimal-symbol", "."},
                  Sheet::Defaults().WithSymbol(".").Text(),
                  Russian,
                  0,
                  ResultLines("46.47", "126.58", "132.42", "53.39", "183.82", "23.24"),
                  ""},
        SheetCase{"OptionWithEqualsSign",
                  {"--decimal-symbol=,"},
                  Default,
                  CLocale,
                  0,
                  DefaultResults,
                  ""},
        SheetCase{"ClearedSheetGivesAllMessages",
                  {},
                  Sheet::AllSame("н.д.").Text(),
                  Russian,
                  1,
                  AllMessages(),
                  ""},
        SheetCase{"NegativeBeforeUnreadableInPassOrder",
                  {},
                  Sheet::Defaults().With(Fo(3, 2), "abc").With(Vo(2, 2), "-9,2").Text(),
                  Russian,
                  1,
                  "Неверно задан Vo2, пуск 2 !!!\nНеверно задан Fo3, пуск 2\n",
                  ""},
        SheetCase{"TextsKeptAsTypedTabRefusedSpacesAccepted",
                  {},
                  Sheet::Defaults()
                      .With(Vo(1, 1), "7,2\t")
                      .With(Fo(1, 1), " 238 ")
                      .With(Fo(3, 4), "43\t")
                      .Text(),
                  Russian,
                  1,
                  "Неверно задан Vo1, пуск 1\nНеверно задан Fo3, пуск 4\n",
                  ""},
        SheetCase{"OnlyOneCarriageReturnRemoved",
                  {},
                  Sheet::Defaults().Text("\r\r\n"),
                  Russian,
                  1,
                  "Неверно задан Fo3, пуск 1\nНеверно задан Fo3, пуск 2\n"
                  "Неверно задан Fo3, пуск 3\nНеверно задан Fo3, пуск 4\n",
                  ""},
        SheetCase{"ZeroDeterminant",
                  {},
                  RunTwoEqualToRunOne().Text(),
                  Russian,
                  2,
                  "Некорректная масса пробных грузов\n",
                  ""},
        SheetCase{"Overflow",
                  {},
                  AmplitudesOf1E120().Text(),
                  Russian,
                  3,
                  "Floating point overflow.\n",
                  ""},
        SheetCase{
            "TrailingEmptyLinesIgnored", {}, Default + "\n\r\n\n", Russian, 0, DefaultResults, ""},
        SheetCase{"LastLineWithoutNewline",
                  {},
                  Default.substr(0, Default.size() - 1),
                  Russian,
                  0,
                  DefaultResults,
                  ""},
        SheetCase{"DashReadsStandardInput", {"-"}, Default, Russian, 0, DefaultResults, ""}),
    [](const testing::TestParamInfo<SheetCase>& info) { return info.param.name; });

const std::string UsageStart = "Usage: rotekar-calc";

INSTANTIATE_TEST_SUITE_P(
    MalformedSheets, SheetMode,
    testing::Values(
        SheetCase{"ThreeLines",
                  {},
                  "7,2;238;13,5;296;3,5;128\n4,9;114;9,2;347;2,7;251\n4,0;79;12,0;292;6,3;396\n",
                  Russian,
                  65,
                  "",
                  "rotekar-calc: line 4: missing: a sheet has 4 lines, one per run; found 3\n"},
        SheetCase{
            "FiveLines",
            {},
            Default + "1;2;3;4;5;6\n",
            Russian,
            65,
            "",
            "rotekar-calc: line 5: unexpected: a sheet has 4 lines, one per run; found a fifth\n"},
        SheetCase{"EmptyInput",
                  {},
                  "",
                  Russian,
                  65,
                  "",
                  "rotekar-calc: line 1: missing: a sheet has 4 lines, one per run; found 0\n"},
        SheetCase{"LineWithFiveFields",
                  {},
                  "7,2;238;13,5;296;3,5;128\n4,9;114;9,2;347;2,7;251\n4,0;79;12,0;292;6,3\n"
                  "8,2;123;9,7;231;9,5;43\n",
                  Russian,
                  65,
                  "",
                  "rotekar-calc: line 3: expected 6 fields separated by ';', found 5\n"},
        SheetCase{"LineWithSevenFields",
                  {},
                  "7,2;238;13,5;296;3,5;128;\n4,9;114;9,2;347;2,7;251\n4,0;79;12,0;292;6,3;396\n"
                  "8,2;123;9,7;231;9,5;43\n",
                  Russian,
                  65,
                  "",
                  "rotekar-calc: line 1: expected 6 fields separated by ';', found 7\n"},
        SheetCase{"EmptyLineInsideTheSheet",
                  {},
                  "7,2;238;13,5;296;3,5;128\n\n4,9;114;9,2;347;2,7;251\n4,0;79;12,0;292;6,3;396\n",
                  Russian,
                  65,
                  "",
                  "rotekar-calc: line 2: expected 6 fields separated by ';', found 1\n"}),
    [](const testing::TestParamInfo<SheetCase>& info) { return info.param.name; });

// Usage errors: one line that says what is wrong and one that points to --help, both on
// standard error; nothing on standard output.
struct UsageCase {
    std::string name;
    std::vector<std::string> args;
    std::string message;
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

class UsageErrors : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrors, ExitWith64AndOneLineWithAHint) {
    const UsageCase& c = GetParam();
    const ProcessResult result = RunCalc(c.args, Default, Russian);
    EXPECT_EQ(result.exitCode, 64);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "rotekar-calc: " + c.message + "\nTry 'rotekar-calc --help'.\n");
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, UsageErrors,
    testing::Values(
        UsageCase{"UnknownOption", {"--frobnicate"}, "unknown option '--frobnicate'"},
        UsageCase{"SymbolWithoutValue", {"--decimal-symbol"}, "--decimal-symbol needs a value"},
        UsageCase{"SymbolOfTwoCharacters",
                  {"--decimal-symbol", "ab"},
                  "--decimal-symbol needs exactly one character, got 'ab'"},
        UsageCase{"EmptySymbol",
                  {"--decimal-symbol="},
                  "--decimal-symbol needs exactly one character, got ''"},
        UsageCase{"TwoFiles", {"a.sheet", "b.sheet"}, "more than one FILE given"},
        // A value is always quoted back, what would act on the terminal written as escapes.
        UsageCase{"ValueWithLineBreakAndEscapeIsEscaped",
                  {"--positions", "3\n\x1b[31mX", "default.sheet"},
                  "--positions needs a whole number from 3 to 360, got '3\\u000a\\u001b[31mX'"},
        UsageCase{"ValueNotUtf8IsEscaped",
                  {"--trial-mass=\xFF"},
                  "--trial-mass needs one or three positive masses in grams separated by commas, "
                  "got '\\xff'"},
        UsageCase{"ValueWithBidiOverrideIsEscaped",
                  {"--accuracy", "5%\u202E,5deg"},
                  "--accuracy needs A%,Bdeg with 0 <= A < 100 and 0 <= B <= 180, "
                  "got '5%\\u202e,5deg'"},
        UsageCase{"ValueWithC1ControlIsEscaped",
                  {"--weight-step", "1\u009B2J"},
                  "--weight-step needs a positive number of grams, got '1\\u009b2J'"},
        UsageCase{"CyrillicValueIsQuoted",
                  {"--positions", "три"},
                  "--positions needs a whole number from 3 to 360, got 'три'"},
        UsageCase{
            "UnknownOptionWithEscapeIsEscaped", {"--\x1b[2Jx"}, "unknown option '--\\u001b[2Jx'"},
        UsageCase{"SymbolWithEscapeIsEscaped",
                  {"--decimal-symbol", "\x1b[0m"},
                  "--decimal-symbol needs exactly one character, got '\\u001b[0m'"},
        UsageCase{"LongValueIsCutShort",
                  {"--weight-step", std::string(100, '9') + "x"},
                  "--weight-step needs a positive number of grams, got '" + std::string(64, '9') +
                      "…'"},
        UsageCase{"JsonlWithFile",
                  {"--jsonl", "a.sheet"},
                  "--jsonl reads standard input and takes no FILE"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

TEST(SheetModeFiles, CrlfFileGivesTheSameResults) {
    const std::string path = WriteTemporaryFile("crlf.sheet", Sheet::Defaults().Text("\r\n"));
    const ProcessResult result = RunCalc({path}, "", Russian);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, DefaultResults);
}

TEST(SheetModeFiles, RepositoryDefaultSheetGivesTheDefaultResults) {
    const ProcessResult result = RunCalc({ROTEKAR_DEFAULT_SHEET}, "", Russian);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, DefaultResults);
}

TEST(SheetModeFiles, UnreadableInputExitsWith66) {
    for (const std::string& path : {TemporaryFolder() + "/no-such.sheet", TemporaryFolder()}) {
        const ProcessResult result = RunCalc({path}, Default, Russian);
        EXPECT_EQ(result.exitCode, 66) << path;
        EXPECT_EQ(result.out, "") << path;
        EXPECT_TRUE(result.err.starts_with("rotekar-calc: cannot ")) << result.err;
        EXPECT_NE(result.err.find(path), std::string::npos) << result.err;
    }
}

TEST(SheetModeFiles, HelpGoesToStandardOutput) {
    const ProcessResult result = RunCalc({"--help"}, "", Russian);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.starts_with(UsageStart)) << result.out;
    EXPECT_EQ(result.err, "");
}

TEST(SheetModeFiles, HelpNamesTheVersionOption) {
    const ProcessResult result = RunCalc({"--help"}, "", Russian);
    EXPECT_NE(result.out.find("\n  --version "), std::string::npos) << result.out;
}

TEST(SheetModeFiles, HelpNamesTheCheckRunOptions) {
    const ProcessResult result = RunCalc({"--help"}, "", Russian);
    for (const char* const option : {"\n  --check-run ", "\n  --rotor ", "\n  --fitted "})
        EXPECT_NE(result.out.find(option), std::string::npos) << option << "\n" << result.out;
}

// The help says what the results are in: masses against the trial weight, angles from the
// trial weight's place and in which sense, in the words of the instruments' phase.
TEST(SheetModeFiles, HelpSaysWhatTheMassesAndAnglesAreCountedIn) {
    const ProcessResult result = RunCalc({"--help"}, "", Russian);
    std::string text = result.out;
    std::replace(text.begin(), text.end(), '\n', ' ');
    for (const char* const phrase :
         {"Masses M1-M3 are in % of the trial weight.",
          "Angles F1-F3 (degrees) are counted from where the trial weight sat in that plane",
          "against the sense in which the instrument's phase grows",
          "with rotation for a phase lag, against it for a phase lead."})
        EXPECT_NE(text.find(phrase), std::string::npos) << phrase << "\n" << result.out;
}

// The version comes from the build; the name and the form of the line are fixed.
TEST(SheetModeFiles, VersionGoesToStandardOutputAndReadsNoInput) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, {"--version", "no-such.sheet"}}) {
        const ProcessResult result = RunCalc(args, "not a sheet", Russian);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, "rotekar-calc " ROTEKAR_VERSION "\n");
        EXPECT_EQ(result.err, "");
    }
}

} // namespace
} // namespace rotekar::test
