#include "sheet_mode.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "advice_printer.h"
#include "balancing_job.h"
#include "exit_codes.h"
#include "input_source.h"
#include "job_advice.h"
#include "sheet_reader.h"
#include "texts.h"

namespace rotekar::cli {

namespace {

void PrintLine(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

} // namespace

int RunSheetMode(const Options& options, const DecimalSymbol& decimalSymbol) {
    const InputText input = ReadInput(options.file);
    if (!input.text) {
        std::fprintf(stderr, "rotekar-calc: %s\n", input.error.c_str());
        return ExitNoInput;
    }

    const auto sheet = ReadSheet(*input.text);
    if (const auto* error = std::get_if<SheetError>(&sheet)) {
        std::fprintf(stderr, "rotekar-calc: line %d: %s\n", error->line, error->message.c_str());
        return ExitMalformed;
    }

    BalancingJob job;
    const JobOutcome result = job.Calculate(std::get<ReadingTexts>(sheet), decimalSymbol);
    if (result.status == JobStatus::Results) {
        for (std::size_t i = 0; i < result.texts.size(); ++i)
            PrintLine(std::string(ResultCaptions[i]) + '\t' + result.texts[i]);
    } else {
        for (const std::string& message : result.messages)
            PrintLine(message);
    }
    if (options.advice.enabled) {
        if (const auto advice = advice::AdviseJob(job, result, options.advice.settings)) {
            PrintLine("");
            for (const std::string& line : AdviceLines(*advice, decimalSymbol))
                PrintLine(line);
        }
    }
    std::fflush(stdout);

    switch (result.status) {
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

} // namespace rotekar::cli
