// rotekar-calc when standard input cannot be read or standard output cannot be written: both
// modes name the stream on standard error and exit with 66 (input) or 74 (output), and a
// failed write ends the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "requests.h"

namespace rotekar::test {
namespace {

// All the lines are identical, so the request is serialised once and appended count times. Each
// copy carries its own newline, which makes count the number of input lines; a count of zero gives
// an empty string.
std::string ManyRequests(int count) {
    const std::string request = RequestText(Sheet::Defaults()) + "\n";
    std::string text;
    for (int i = 0; i < count; ++i)
        text += request;
    return text;
}

struct IoCase {
    std::string name;
    std::vector<std::string> args;
    std::string input;
    // Where the process's standard input and output are connected. Each row breaks just one of the
    // two, so the expected status can come from one cause only.
    Streams streams;
    int exitCode;
    std::string err;
};

// Found by GoogleTest through argument-dependent lookup, so a failing row is shown by its name and
// not as a dump of a struct that may hold 20000 request lines.
void PrintTo(const IoCase& c, std::ostream* os) {
    *os << c.name;
}

class IoFailures : public testing::TestWithParam<IoCase> {};

TEST_P(IoFailures, AreReportedWithTheStreamAndAStatus) {
    const IoCase& c = GetParam();
    const ProcessResult result = RunCalc(c.args, c.input, Russian, c.streams);
    EXPECT_EQ(result.exitCode, c.exitCode);
    // Expected empty in the input rows too: a status of 66 must not come with a partial answer on
    // standard output.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.err);
}

const std::string DefaultSheet = Sheet::Defaults().Text();
// The part after the last colon is the system's own error text. It is expected in English although
// the process runs with a Russian LANG, and the comparison is exact, newline included.
const std::string NoSpace = "rotekar-calc: cannot write standard output: No space left on device\n";
const std::string ClosedOut = "rotekar-calc: cannot write standard output: Bad file descriptor\n";
const std::string BrokenPipe = "rotekar-calc: cannot write standard output: Broken pipe\n";
const std::string ClosedIn = "rotekar-calc: cannot read standard input: Bad file descriptor\n";
const std::string DirectoryIn = "rotekar-calc: cannot read standard input: Is a directory\n";

using In = StandardInput;
using Out = StandardOutput;

// The last argument turns the row's name into the test's name, so names must be unique and made of
// ASCII letters, digits or underscores. Input failures write to a file, which leaves the output
// working. The help and version rows show that status 74 also applies when no request is
// calculated.
INSTANTIATE_TEST_SUITE_P(
    BothModes, IoFailures,
    testing::Values(
        IoCase{"SheetToDeviceFull", {}, DefaultSheet, {In::Text, Out::DeviceFull}, 74, NoSpace},
        IoCase{"SheetToClosedOutput", {}, DefaultSheet, {In::Text, Out::Closed}, 74, ClosedOut},
        IoCase{"SheetToClosedPipe", {}, DefaultSheet, {In::Text, Out::ClosedPipe}, 74, BrokenPipe},
        IoCase{"JsonlToDeviceFull",
               {"--jsonl"},
               ManyRequests(3),
               {In::Text, Out::DeviceFull},
               74,
               NoSpace},
        IoCase{"JsonlToClosedOutput",
               {"--jsonl"},
               ManyRequests(3),
               {In::Text, Out::Closed},
               74,
               ClosedOut},
        // A closed reader stops a long run at the first write instead of computing on.
        IoCase{"JsonlToClosedPipe",
               {"--jsonl"},
               ManyRequests(20000),
               {In::Text, Out::ClosedPipe},
               74,
               BrokenPipe},
        IoCase{"SheetFromClosedInput", {}, "", {In::Closed, Out::File}, 66, ClosedIn},
        IoCase{"SheetFromDirectory", {}, "", {In::Directory, Out::File}, 66, DirectoryIn},
        IoCase{"JsonlFromClosedInput", {"--jsonl"}, "", {In::Closed, Out::File}, 66, ClosedIn},
        IoCase{"JsonlFromDirectory", {"--jsonl"}, "", {In::Directory, Out::File}, 66, DirectoryIn},
        IoCase{"HelpToDeviceFull", {"--help"}, "", {In::Text, Out::DeviceFull}, 74, NoSpace},
        IoCase{"VersionToDeviceFull", {"--version"}, "", {In::Text, Out::DeviceFull}, 74, NoSpace}),
    [](const testing::TestParamInfo<IoCase>& info) { return info.param.name; });

} // namespace
} // namespace rotekar::test
