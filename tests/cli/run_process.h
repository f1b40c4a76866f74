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

// The locale variables of the parent are removed; `environment` ("NAME=value") is added to
// what is left, so sanitizer settings and the like still reach the child.
ProcessResult RunCalc(const std::vector<std::string>& args, const std::string& input,
                      const std::vector<std::string>& environment);

// A file with the given content in a fresh temporary folder; returns its path.
std::string WriteTemporaryFile(const std::string& name, const std::string& content);

// The temporary folder itself (created on first use).
std::string TemporaryFolder();

} // namespace rotekar::test
