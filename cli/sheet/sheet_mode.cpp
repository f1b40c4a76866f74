/*
 * Runs one sheet from input to exit status: open, read, compute, print. Trouble with the input or
 * its format goes to standard error and ends the run before anything is appended to the output.
 * Everything the job itself has to say, refusals included, goes to the output sink, which is
 * flushed once at the end.
 */
#include "sheet/sheet_mode.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "balancing_job.h"
#include "io/byte_source.h"
#include "io/exit_codes.h"
#include "io/input_limits.h"
#include "io/input_source.h"
#include "io/line_reader.h"
#include "job/run_job.h"
#include "sheet/sheet_reader.h"
#include "texts.h"
#include "texts/advice_printer.h"
#include "texts/check_printer.h"
#include "texts/piece_printer.h"

namespace rotekar::cli {

namespace {

// The check run's section, or the messages of its refused readings.
std::vector<std::string> CheckRunSection(const job::CheckRunOutcome& check,
                                         const job::JobRequest& request,
                                         const DecimalSymbol& decimalSymbol) {
    if (const auto* messages = std::get_if<std::vector<std::string>>(&check))
        return *messages;
    // This type belongs to the job code and carries the trim pieces and moves, which the type of
    // the same name in options/check_run_judge.h does not have.
    const job::JudgedCheckRun& judged = std::get<job::JudgedCheckRun>(check);
    std::vector<std::string> lines = CheckLines(
        judged.advice, judged.runOne, request.settings.trialGrams.has_value(), decimalSymbol);
    // Whether a trial mass and a weight step were given is passed along as flags, taken from the
    // same request the job ran on.
    const std::vector<std::string> pieces =
        PieceLines(judged.trimPieces, judged.moves, request.settings.trialGrams.has_value(),
                   request.settings.weightStep.has_value(), decimalSymbol);
    lines.insert(lines.end(), pieces.begin(), pieces.end());
    return lines;
}

void AppendLines(OutputSink& out, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        out.Append(line);
        out.Append("\n");
    }
}

} // namespace

int RunSheetMode(const Options& options, const DecimalSymbol& decimalSymbol, OutputSink& out) {
    const auto opened = OpenInput(options.file);
    if (const auto* failure = std::get_if<OpenFailure>(&opened)) {
        std::fprintf(stderr, "rotekar-calc: %s\n", failure->message.c_str());
        return ExitNoInput;
    }
    const OpenedInput& input = std::get<OpenedInput>(opened);
    DescriptorSource source(input.descriptor);
    LineReader lines(source, LineLimit);
    const auto sheet = ReadSheet(lines, decimalSymbol);
    // Closed before the result is looked at, so the error returns below need no close of their
    // own. Only the input's name is used after this.
    CloseInput(input);

    if (const auto* failure = std::get_if<ReadFailure>(&sheet)) {
        std::fprintf(stderr, "rotekar-calc: cannot read %s: %s\n", input.name.c_str(),
                     failure->reason.c_str());
        return ExitNoInput;
    }
    if (const auto* error = std::get_if<SheetError>(&sheet)) {
        std::fprintf(stderr, "rotekar-calc: line %lld: %s\n", error->line, error->message.c_str());
        return ExitMalformed;
    }

    // The options are const, so the sheet's readings go into a copy. It keeps the settings and
    // check run from the command line and serves again when the check section is printed.
    job::JobRequest request = options.request;
    request.readings = std::get<ReadingTexts>(sheet);
    const job::JobRun run = job::RunJob(request, decimalSymbol);
    const JobOutcome& result = run.outcome;
    if (result.status == JobStatus::Results) {
        // Captions and texts are paired by index, so both must stay in the same order.
        for (std::size_t i = 0; i < result.texts.size(); ++i) {
            out.Append(ResultCaptions[i]);
            out.Append("\t");
            out.Append(result.texts[i]);
            out.Append("\n");
        }
    } else {
        AppendLines(out, result.messages);
    }
    // Advice and check run are printed independently of each other and of the job's status, each
    // set off by a blank line.
    if (run.advice) {
        out.Append("\n");
        AppendLines(out, AdviceLines(*run.advice, decimalSymbol));
    }
    if (run.check) {
        out.Append("\n");
        AppendLines(out, CheckRunSection(*run.check, request, decimalSymbol));
    }
    // The calls to Append are not checked one by one; a failed write is noticed here. It outranks
    // the job's own status, so a run with good results still returns ExitIoError when they could
    // not be written.
    if (!out.Flush()) {
        std::fprintf(stderr, "rotekar-calc: %s\n", out.FailureText().c_str());
        return ExitIoError;
    }
    return ExitStatusOf(result.status);
}

} // namespace rotekar::cli
