/*
 * Turns the argument list into Options or into the one usage error met first. Each argument is
 * offered to the advice options, then to the general ones, and what is left over becomes FILE.
 * Rules that tie several options together are checked after the last argument, so the order in
 * which options are typed does not matter to them.
 */
#include "options/command_line.h"

#include <algorithm>
#include <string_view>

#include "io/option_argument.h"
#include "io/quoted_value.h"
#include "job/request_rules.h"
#include "request/decimal_symbol_check.h"

namespace rotekar::cli {

// The extern declaration in the header gives this const pointer external linkage; without that
// include it would be local to this source file. Ranges and defaults quoted in the text, such as 3
// to 360 positions or 5%,5deg, are plain words here, so a change to the code that applies them has
// to be repeated by hand.
const char* const UsageText =
    "Usage: rotekar-calc [--decimal-symbol C] [ADVICE OPTIONS] [FILE]\n"
    "       rotekar-calc --jsonl [--decimal-symbol C] [ADVICE OPTIONS]\n"
    "\n"
    "Reads a sheet of four lines (runs 1-4), each Vo1;Fo1;Vo2;Fo2;Vo3;Fo3, from FILE or\n"
    "standard input and prints the three correction weights. With --jsonl, reads one JSON\n"
    "object {\"fields\": {...}} per line of standard input and answers one JSON object per "
    "line.\n"
    "\n"
    "Masses M1-M3 are in % of the trial weight. Angles F1-F3 (degrees) are counted from\n"
    "where the trial weight sat in that plane, against the sense in which the instrument's\n"
    "phase grows as a weight is moved round: with rotation for a phase lag, against it for\n"
    "a phase lead.\n"
    "\n"
    "  --decimal-symbol C  use the one character C instead of the locale's decimal symbol\n"
    "  --jsonl             batch mode, JSON Lines in and out\n"
    "  --help              show this text\n"
    "  --version           show the program's name and version\n"
    "\n"
    "Advice (off by default; any of these turns it on):\n"
    "  --advice            judge the job: trial response, plane separation, spread of the\n"
    "                      correction, weights to fit, vibration left over\n"
    "  --trial-mass G      the trial weight in grams: G, or G1,G2,G3 per plane\n"
    "  --positions N       split each weight onto N equally spaced positions (3 to 360)\n"
    "  --weight-step G     round fitted weights to G grams (needs --trial-mass)\n"
    "  --accuracy A%,Bdeg  the instrument's reading accuracy (default 5%,5deg)\n"
    "  --repeatability A%,Bdeg\n"
    "                      how far a whole run may differ when repeated (default 0%,0deg)\n"
    "  --check-run T       judge the check run, its six texts Vo1;Fo1;Vo2;Fo2;Vo3;Fo3 read\n"
    "                      as the sheet's: prediction, diagnosis, trim\n"
    "  --rotor M,N,G,R1,R2,R3[,S1,S2,S3]  kg, rpm, grade mm/s, weight radii mm (and plane\n"
    "                      shares): ISO 21940-11 tolerance (needs --trial-mass, --check-run)\n"
    "  --fitted P:G@A[,P:G@A...]  the pieces on the rotor for the check run: plane, grams,\n"
    "                      result angle; several per plane (needs --trial-mass, --check-run;\n"
    "                      without it the advised pieces)\n"
    "\n"
    "Option values take a point as decimal symbol.\n";

namespace {

// Words a refused symbol for this option. The general problem texts are predicates, so they read
// on from the option's name: "--decimal-symbol is not valid UTF-8".
std::string DecimalSymbolUsageError(SymbolProblem problem, std::string_view value) {
    // A wrong count gets its own wording, which says what the option needs instead of what the
    // value is not.
    if (problem == SymbolProblem::NotOneCharacter)
        return "--decimal-symbol needs exactly one character" + GotValue(value);
    return "--decimal-symbol " + std::string(SymbolProblemText(problem)) + GotValue(value);
}

// The options cannot give run 1 and a stored table: a sheet has run 1 in it.
std::string_view ProblemText(job::RequestProblem problem) {
    // There is no default, so a problem without a case of its own leaves the switch and gets the
    // text after it.
    switch (problem) {
    case job::RequestProblem::GeneralWithThreePlaneMembers: // a sheet is three by three
    case job::RequestProblem::TrimIncomplete:
        break;
    case job::RequestProblem::FittedWithoutCheckRun:
        return "--fitted needs --check-run";
    case job::RequestProblem::FittedWithoutTrialMass:
        return "--fitted needs --trial-mass: the pieces count in grams";
    case job::RequestProblem::RotorWithoutCheckRun:
        return "--rotor needs --check-run";
    case job::RequestProblem::RotorWithoutTrialMass:
        return "--rotor needs --trial-mass: the tolerance counts in grams";
    }
    return "a stored table needs run 1";
}

} // namespace

// Options are built in a local object and returned only at the end, so a failed parse never hands
// out a half-filled set. --help and --version only set a flag and parsing goes on: "--help
// --nosuch" is still an unknown-option error.
std::variant<Options, UsageError> ParseCommandLine(const std::vector<std::string>& args) {
    Options options;
    bool optionsEnded = false;
    // Stores the symbol only once it has passed the check; an empty result means success.
    const auto setSymbol = [&](std::string_view value) -> std::optional<UsageError> {
        auto checked = CheckDecimalSymbol(value);
        if (const auto* problem = std::get_if<SymbolProblem>(&checked))
            return UsageError{DecimalSymbolUsageError(*problem, value)};
        options.decimalSymbol = std::move(std::get<DecimalSymbol>(checked));
        return std::nullopt;
    };

    // An option with a value is given once: a second value would silently replace the first.
    OptionsGiven given;
    // Called only for options that take a value. Plain flags may be repeated, since setting them
    // twice changes nothing.
    const auto repeated = [](std::string_view name) {
        return UsageError{std::string(name) + " given more than once"};
    };
    // Each spelling holds the long name, the short form or an empty one, and whether a value
    // belongs to the option.
    constexpr OptionSpelling help{"--help", "-h", false};
    constexpr OptionSpelling version{"--version", {}, false};
    constexpr OptionSpelling jsonl{"--jsonl", {}, false};
    constexpr OptionSpelling decimalSymbol{"--decimal-symbol", {}, true};

    // The index is also moved inside the body: ParseAdviceOption steps over a separate value, so
    // that value is not looked at again as an argument of its own.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!optionsEnded) {
            // Only the first "--" ends the options. Every later argument is taken as FILE, a
            // second "--" included.
            if (arg == "--") {
                optionsEnded = true;
                continue;
            }
            // Writes straight into the request, even for an option that is then refused as a
            // repeat; that does no harm because the error return drops the options.
            const AdviceOptionMatch advice = ParseAdviceOption(args, i, options.request);
            if (advice.matched && advice.takesValue && !given.First(advice.name))
                return repeated(advice.name);
            // Tested after the repeat, so a second --positions with an unusable value is reported
            // as given twice and not as a bad value.
            if (advice.error)
                return UsageError{*advice.error};
            if (advice.matched)
                continue;
            if (MatchOption(args, i, help).matched) {
                options.help = true;
                continue;
            }
            if (MatchOption(args, i, version).matched) {
                options.version = true;
                continue;
            }
            if (MatchOption(args, i, jsonl).matched) {
                options.jsonl = true;
                continue;
            }
            const OptionArgument symbol = MatchOption(args, i, decimalSymbol);
            if (symbol.matched) {
                // Same order as for the advice options: the repeat is reported before any fault in
                // the value.
                if (!given.First(decimalSymbol.name))
                    return repeated(decimalSymbol.name);
                if (symbol.error)
                    return UsageError{*symbol.error};
                if (auto error = setSymbol(*symbol.value))
                    return *error;
                continue;
            }
            // Reached only when no known option matched. Whatever does not look like an option
            // falls through to FILE.
            if (LooksLikeOption(arg))
                return UsageError{"unknown option " + QuotedValue(arg)};
        }
        // Tests whether a FILE was given, not its text, so an empty argument counts as one too.
        if (options.file)
            return UsageError{"more than one FILE given"};
        options.file = std::string(arg);
    }
    if (options.jsonl && options.file)
        return UsageError{"--jsonl reads standard input and takes no FILE"};
    if (const auto problem = advice::CheckSettings(options.request.settings))
        return UsageError{*problem};
    const job::JobRequest& r = options.request;
    // The JSON Lines checks come before the general request rules. With "--jsonl --rotor ..." and
    // no check run, the user is pointed to the JSON members instead of being told to add
    // --check-run, which this mode would refuse as well.
    if (options.jsonl && (r.checkRun || r.rotor))
        return UsageError{"--check-run and --rotor judge one sheet; JSON Lines requests carry "
                          "\"check_run\" and \"rotor\" members"};
    if (options.jsonl && r.fitted)
        return UsageError{"--fitted judges one sheet's check run; JSON Lines requests carry "
                          "\"fitted\" members"};
    // Several rules can be broken at once, but only the first is reported; the next shows up once
    // that one is put right.
    if (const auto problems = job::RequestProblems(r); !problems.empty())
        return UsageError{std::string(ProblemText(problems.front()))};
    return options;
}

} // namespace rotekar::cli
