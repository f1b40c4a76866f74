// The command line of rotekar-job: [--register PATH] [--import JOB.json], --help, --version.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rotekar::jobwindow {

struct JobOptions {
    bool help = false;
    bool version = false;
    std::optional<std::string> registerPath; // none: the default register
    std::optional<std::string> importFile;   // none: the window
};

struct JobUsageError {
    std::string message;
};

// Arguments without the program name.
std::variant<JobOptions, JobUsageError> ParseJobCommandLine(const std::vector<std::string>& args);

} // namespace rotekar::jobwindow
