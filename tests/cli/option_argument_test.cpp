// How an argument is matched against an option, the one way rotekar-calc and rotekar-report
// read their command lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "io/option_argument.h"

namespace rotekar::cli {
namespace {

struct MatchCase {
    const char* name;
    std::vector<std::string> args;
    OptionSpelling option;
    bool matched;
    // No value and an empty value are different results: "--output=" gives an empty string, while
    // a flag or a missing value gives none.
    std::optional<std::string> value;
    // An option without its value still counts as matched, so the caller gets this message instead
    // of taking the argument for an unknown one. It quotes the spelling used, "-o" or "--output".
    std::optional<std::string> error;
    // Becomes 1 only when the value was taken from the following argument; with "--output=a.pdf",
    // a flag, an error or no match it stays 0.
    std::size_t nextIndex; // i after the match
};

// The final member says whether the option takes a value, which is why "--output=a.pdf" matches
// and "--help=yes" doesn't.
const OptionSpelling Output{"--output", "-o", true};
const OptionSpelling Help{"--help", "-h", false};

// A separate value is taken whatever it looks like, so "-o --help" names a file and asks for no
// help. The equals sign works with the long spelling only.
const MatchCase kCases[] = {
    {"LongWithSeparateValue", {"--output", "a.pdf"}, Output, true, "a.pdf", std::nullopt, 1},
    {"LongWithEquals", {"--output=a.pdf"}, Output, true, "a.pdf", std::nullopt, 0},
    {"EmptyValueAfterEquals", {"--output="}, Output, true, "", std::nullopt, 0},
    {"ShortWithSeparateValue", {"-o", "a.pdf"}, Output, true, "a.pdf", std::nullopt, 1},
    {"ValueThatLooksLikeAnOption", {"-o", "--help"}, Output, true, "--help", std::nullopt, 1},
    {"LongWithoutValue", {"--output"}, Output, true, std::nullopt, "--output needs a value", 0},
    {"ShortWithoutValue", {"-o"}, Output, true, std::nullopt, "-o needs a value", 0},
    {"ShortDoesNotTakeEquals", {"-o=a.pdf"}, Output, false, std::nullopt, std::nullopt, 0},
    {"LongerNameIsAnotherOption", {"--outputs", "a"}, Output, false, std::nullopt, std::nullopt, 0},
    {"Flag", {"--help"}, Help, true, std::nullopt, std::nullopt, 0},
    {"ShortFlag", {"-h"}, Help, true, std::nullopt, std::nullopt, 0},
    {"FlagTakesNoValue", {"--help=yes"}, Help, false, std::nullopt, std::nullopt, 0},
    {"Positional", {"job.json"}, Output, false, std::nullopt, std::nullopt, 0},
};

class MatchOptionTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchOptionTest, ReadsTheArgumentAsEveryProgramDoes) {
    const MatchCase& c = GetParam();
    // MatchOption can move this index forward, so it is a variable and is checked after the call.
    std::size_t i = 0;
    const OptionArgument got = MatchOption(c.args, i, c.option);
    EXPECT_EQ(got.matched, c.matched);
    // Converted to an owned string for the comparison, with an absent value kept apart from an
    // empty one.
    EXPECT_EQ(got.value ? std::optional<std::string>(std::string(*got.value)) : std::nullopt,
              c.value);
    EXPECT_EQ(got.error, c.error);
    EXPECT_EQ(i, c.nextIndex);
}

INSTANTIATE_TEST_SUITE_P(Arguments, MatchOptionTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A dash alone counts as an ordinary argument, but two dashes count as an option.
TEST(OptionArgument, StandardInputIsNoOption) {
    EXPECT_FALSE(LooksLikeOption("-"));
    EXPECT_FALSE(LooksLikeOption(""));
    EXPECT_FALSE(LooksLikeOption("job.json"));
    EXPECT_TRUE(LooksLikeOption("-x"));
    EXPECT_TRUE(LooksLikeOption("--"));
}

// First answers true once for each name. The names are mixed here to show that one doesn't use up
// or reset another.
TEST(OptionArgument, AnOptionWithAValueIsGivenOnce) {
    OptionsGiven given;
    EXPECT_TRUE(given.First("--rotor"));
    EXPECT_TRUE(given.First("--fitted"));
    EXPECT_FALSE(given.First("--rotor"));
    EXPECT_FALSE(given.First("--fitted"));
}

} // namespace
} // namespace rotekar::cli
