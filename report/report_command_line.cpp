/*
 * Turns the arguments into ReportOptions or the first usage error found. One pass sorts them into
 * options and the single JOB; the checks for what is missing or misnamed come after it, and are
 * skipped when help or version was asked for. The job and output are collected in optionals, so
 * that "not given" differs from an empty argument, and reach the result only when every check has
 * passed.
 */
#include "report_command_line.h"

#include <string_view>

#include "io/option_argument.h"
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

namespace {

constexpr cli::OptionSpelling HelpOption{"--help", "-h", false};
constexpr cli::OptionSpelling VersionOption{"--version", {}, false};
constexpr cli::OptionSpelling OutputOption{"--output", "-o", true};

} // namespace

std::variant<ReportOptions, ReportUsageError>
ParseReportCommandLine(const std::vector<std::string>& args) {
    ReportOptions options;
    std::optional<std::string> job;
    std::optional<std::string> output;
    // Once "--" has been seen, each later argument is taken as JOB, even one that begins with a
    // dash, such as "-- -x.json".
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!optionsEnded) {
            if (arg == "--") {
                optionsEnded = true;
                continue;
            }
            if (cli::MatchOption(args, i, HelpOption).matched) {
                options.help = true;
                continue;
            }
            if (cli::MatchOption(args, i, VersionOption).matched) {
                options.version = true;
                continue;
            }
            const cli::OptionArgument given = cli::MatchOption(args, i, OutputOption);
            if (given.matched) {
                // The error is looked at before the value, which is dereferenced only when there
                // is no error.
                if (given.error)
                    return ReportUsageError{*given.error};
                // A second output is refused instead of replacing the first; JOB is treated
                // likewise.
                if (output)
                    return ReportUsageError{"more than one output given"};
                output = std::string(*given.value);
                continue;
            }
            // Must follow the known options, which would otherwise be reported as unknown. What
            // does not look like an option falls through to JOB.
            if (cli::LooksLikeOption(arg))
                return ReportUsageError{"unknown option " + cli::QuotedValue(arg)};
        }
        if (job)
            return ReportUsageError{"more than one JOB given"};
        job = std::string(arg);
    }
    // Help and version need neither JOB nor output, and return with both strings empty even if
    // they were given. Errors met in the loop still win: an unknown option beside --help is
    // refused.
    if (options.help || options.version)
        return options;
    if (!job)
        return ReportUsageError{"no JOB given"};
    if (!output)
        return ReportUsageError{"no output given (-o REPORT.pdf)"};
    if (!FormatOfName(*output))
        return ReportUsageError{"the output's name must end in .pdf or .png" +
                                cli::GotValue(*output)};
    // Asked only once the ending is known to be accepted, so a name with a wrong ending gets the
    // message above instead.
    if (NameIsOnlyEnding(*output))
        return ReportUsageError{"the output's file name is only its ending: give it a name "
                                "before .pdf or .png" +
                                cli::GotValue(*output)};
    options.job = *job;
    options.output = *output;
    return options;
}

} // namespace rotekar::report
