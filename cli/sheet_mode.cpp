#include "sheet_mode.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "calculation_session.h"
#include "exit_codes.h"
#include "input_source.h"
#include "sheet_reader.h"

namespace rotekar::cli {

namespace {

// The captions of the calculator window's result labels, in ResultLabelNames order.
constexpr std::array<std::string_view, 6> ResultCaptions{"М1, %",    "М2, %",    "М3, %",
                                                         "F1,град.", "F2,град.", "F3,град."};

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

    CalculationSession session;
    const SessionResult result = session.Calculate(std::get<FieldTexts>(sheet), decimalSymbol);
    if (result.outcome == Outcome::Results) {
        for (std::size_t i = 0; i < result.texts.size(); ++i)
            PrintLine(std::string(ResultCaptions[i]) + '\t' + result.texts[i]);
    } else {
        for (const std::string& message : result.messages)
            PrintLine(message);
    }
    std::fflush(stdout);

    switch (result.outcome) {
    case Outcome::Results:
        return ExitResults;
    case Outcome::Refused:
        return ExitRefused;
    case Outcome::ZeroDeterminant:
        return ExitZeroDeterminant;
    case Outcome::Overflow:
        return ExitOverflow;
    }
    return ExitResults;
}

} // namespace rotekar::cli
