// The command line of rotekar-report: JOB.json -o OUTPUT.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rotekar::report {

struct ReportOptions {
    bool help = false;
    bool version = false;
    std::string job;    // the request file; "-": standard input
    std::string output; // ends in .pdf or .png
};

struct ReportUsageError {
    std::string message;
};

// Arguments without the program name.
std::variant<ReportOptions, ReportUsageError>
ParseReportCommandLine(const std::vector<std::string>& args);

extern const char* const ReportUsageText;

} // namespace rotekar::report
