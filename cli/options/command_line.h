// The command line of rotekar-calc.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "decimal_number.h"
#include "options/advice_options.h"

namespace rotekar::cli {

struct Options {
    bool help = false;
    bool version = false;
    bool jsonl = false;
    std::optional<DecimalSymbol> decimalSymbol; // none: the user's
    std::optional<std::string> file;            // none or "-": standard input
    // The advice options and, for a sheet, its check run, rotor and fitted pieces; a sheet's
    // readings and each JSON Lines request are read into a copy of it.
    job::JobRequest request;
};

struct UsageError {
    std::string message;
};

// Arguments without the program name.
std::variant<Options, UsageError> ParseCommandLine(const std::vector<std::string>& args);

extern const char* const UsageText;

} // namespace rotekar::cli
