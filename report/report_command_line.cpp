#include "report_command_line.h"

#include <string_view>

#include "io/quoted_value.h"
#include "report_file.h"

namespace rotekar::report {

const char* const ReportUsageText =
    "Usage: rotekar-report JOB.json -o REPORT.pdf\n"
    "       rotekar-report JOB.json -o PAGE.png\n"
    "\n"
    "Computes one balancing job, a rotekar-calc --jsonl request with an optional \"job\"\n"
    "member (machine, place, customer, technician, date, notes), and writes its report:\n"
    "a PDF, or its first page as a PNG image. JOB.json '-' reads standard input.\n"
    "\n"
    "  -o, --output FILE   the report to write; its name ends in .pdf or .png\n"
    "  --help              show this text\n"
    "  --version           show the program's name and version\n";

std::variant<ReportOptions, ReportUsageError>
ParseReportCommandLine(const std::vector<std::string>& args) {
    ReportOptions options;
    std::optional<std::string> job;
    std::optional<std::string> output;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            options.help = true;
        } else if (!optionsEnded && arg == "--version") {
            options.version = true;
        } else if (!optionsEnded && (arg == "-o" || arg == "--output")) {
            if (i + 1 == args.size())
                return ReportUsageError{std::string(arg) + " needs a value"};
            if (output)
                return ReportUsageError{"more than one output given"};
            output = args[++i];
        } else if (!optionsEnded && arg.starts_with("--output=")) {
            if (output)
                return ReportUsageError{"more than one output given"};
            output = std::string(arg.substr(arg.find('=') + 1));
        } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
            return ReportUsageError{"unknown option " + cli::QuotedValue(arg)};
        } else if (job) {
            return ReportUsageError{"more than one JOB given"};
        } else {
            job = std::string(arg);
        }
    }
    if (options.help || options.version)
        return options;
    if (!job)
        return ReportUsageError{"no JOB given"};
    if (!output)
        return ReportUsageError{"no output given (-o REPORT.pdf)"};
    if (!FormatOfName(*output))
        return ReportUsageError{"the output's name must end in .pdf or .png" +
                                cli::GotValue(*output)};
    if (NameIsOnlyEnding(*output))
        return ReportUsageError{"the output's file name is only its ending: give it a name "
                                "before .pdf or .png" +
                                cli::GotValue(*output)};
    options.job = *job;
    options.output = *output;
    return options;
}

} // namespace rotekar::report
