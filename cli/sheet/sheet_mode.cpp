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
#include "job_advice.h"
#include "options/check_run_judge.h"
#include "sheet/sheet_reader.h"
#include "texts.h"
#include "texts/advice_printer.h"
#include "texts/check_printer.h"

namespace rotekar::cli {

namespace {

int StatusOf(JobStatus status) {
    switch (status) {
    case JobStatus::Results:
        return ExitResults;
    case JobStatus::Refused:
        return ExitRefused;
    case JobStatus::ZeroDeterminant:
        return ExitZeroDeterminant;
    case JobStatus::Overflow:
        return ExitOverflow;
    }
    return ExitResults;
}

} // namespace

namespace {

// The check run's section, or the messages of its refused texts.
std::vector<std::string> CheckRunSection(const BalancingJob& job, const JobOutcome& result,
                                         const std::optional<advice::JobAdvice>& jobAdvice,
                                         const AdviceOptions& options,
                                         const DecimalSymbol& decimalSymbol) {
    auto judged = JudgeCheckRun(CheckRunJob{job, result, jobAdvice, options.settings,
                                            *options.checkRun, options.fitted, options.rotor},
                                decimalSymbol);
    if (auto* messages = std::get_if<std::vector<std::string>>(&judged))
        return std::move(*messages);
    const JudgedCheckRun& check = std::get<JudgedCheckRun>(judged);
    return CheckLines(check.advice, check.runOne, options.settings.trialGrams.has_value(),
                      decimalSymbol);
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

    BalancingJob job;
    const JobOutcome result = job.Calculate(std::get<ReadingTexts>(sheet), decimalSymbol);
    if (result.status == JobStatus::Results) {
        for (std::size_t i = 0; i < result.texts.size(); ++i) {
            out.Append(ResultCaptions[i]);
            out.Append("\t");
            out.Append(result.texts[i]);
            out.Append("\n");
        }
    } else {
        for (const std::string& message : result.messages) {
            out.Append(message);
            out.Append("\n");
        }
    }
    if (options.advice.enabled) {
        if (const auto advice = advice::AdviseJob(job, result, options.advice.settings)) {
            out.Append("\n");
            for (const std::string& line : AdviceLines(*advice, decimalSymbol)) {
                out.Append(line);
                out.Append("\n");
            }
            if (options.advice.checkRun && result.status == JobStatus::Results) {
                out.Append("\n");
                for (const std::string& line :
                     CheckRunSection(job, result, advice, options.advice, decimalSymbol)) {
                    out.Append(line);
                    out.Append("\n");
                }
            }
        }
    }
    if (!out.Flush()) {
        std::fprintf(stderr, "rotekar-calc: %s\n", out.FailureText().c_str());
        return ExitIoError;
    }
    return StatusOf(result.status);
}

} // namespace rotekar::cli
