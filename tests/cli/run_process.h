// Runs rotekar-calc as a child process with a given standard input and locale environment.
#pragma once

#include <string>
#include <vector>

namespace rotekar::test {

struct ProcessResult {
    int exitCode = -1; // -1 when the child did not exit normally
    std::string out;
    std::string err;
};

// What the child's standard input and output are, besides the usual files.
enum class StandardInput { Text, Closed, Directory };
enum class StandardOutput {
    File,
    Closed,
    DeviceFull, // /dev/full: every write fails with ENOSPC
    ClosedPipe, // a pipe whose reader is gone, with SIGPIPE ignored: writes fail with EPIPE
};
struct Streams {
    StandardInput in = StandardInput::Text;
    StandardOutput out = StandardOutput::File;
};

// The locale variables of the parent are removed; `environment` ("NAME=value") is added to
// what is left, so sanitizer settings and the like still reach the child. The program run
// is the one built, or ROTEKAR_CALC_UNDER_TEST when that is set (to show that a test fails
// with an older build).
ProcessResult RunCalc(const std::vector<std::string>& args, const std::string& input,
                      const std::vector<std::string>& environment, Streams streams = {});

// A file with the given content in a fresh temporary folder; returns its path.
std::string WriteTemporaryFile(const std::string& name, const std::string& content);

// The temporary folder itself (created on first use).
std::string TemporaryFolder();

} // namespace rotekar::test
