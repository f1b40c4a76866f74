/*
 * Walks the arguments once, trying the two flags first, then the two options with a value, and
 * refuses whatever is left. The first error ends the walk and is returned in place of the options.
 * A flag does not end it: after --help a wrong argument is still an error.
 */
#include "job_command_line.h"

#include "io/option_argument.h"
#include "io/quoted_value.h"
#include "job_texts.h"

namespace rotekar::jobwindow {

namespace {

constexpr cli::OptionSpelling HelpOption{"--help", "-h", false};
constexpr cli::OptionSpelling VersionOption{"--version", {}, false};
constexpr cli::OptionSpelling RegisterOption{"--register", {}, true};
constexpr cli::OptionSpelling ImportOption{"--import", {}, true};

} // namespace

std::variant<JobOptions, JobUsageError> ParseJobCommandLine(const std::vector<std::string>& args) {
    JobOptions options;
    cli::OptionsGiven given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (cli::MatchOption(args, i, HelpOption).matched) {
            options.help = true;
            continue;
        }
        if (cli::MatchOption(args, i, VersionOption).matched) {
            options.version = true;
            continue;
        }
        bool matched = false;
        // Each option is paired with the member it fills, so both pass the same checks in the same
        // order.
        for (const auto& [spelling, target] : {std::pair{&RegisterOption, &options.registerPath},
                                               std::pair{&ImportOption, &options.importFile}}) {
            const cli::OptionArgument value = cli::MatchOption(args, i, *spelling);
            if (!value.matched)
                continue;
            // Comes first because value.value is read only once a missing value has been ruled
            // out.
            if (value.error)
                return JobUsageError{std::string(spelling->name) + texts::NeedsValue};
            if (value.value->empty())
                return JobUsageError{std::string(spelling->name) + texts::EmptyValue};
            // A second --register is refused instead of replacing the first; --help and --version
            // may be repeated.
            if (!given.First(spelling->name))
                return JobUsageError{texts::GivenTwice + std::string(spelling->name)};
            *target = std::string(*value.value);
            matched = true;
            break;
        }
        if (matched)
            continue;
        if (cli::LooksLikeOption(arg))
            return JobUsageError{texts::UnknownOption + cli::QuotedValue(arg)};
        return JobUsageError{texts::UnexpectedArgument + cli::QuotedValue(arg)};
    }
    return options;
}

} // namespace rotekar::jobwindow
