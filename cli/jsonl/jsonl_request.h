// One JSON Lines request: {"fields": {24 named texts}, "decimal_symbol": "C"} and the
// advice members. The reader
// works on any bytes (it is what the fuzz target drives) and answers a request or the
// reason the line is malformed, never an exception.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "decimal_number.h"
#include "reading_position.h"

namespace rotekar::cli {

struct Request {
    ReadingTexts readings;
    std::optional<DecimalSymbol> decimalSymbol; // none: the run's symbol
    // The line's advice members ("advice", "trial_mass" …) as one compact JSON object, for
    // the advice to read; empty when the line has none.
    std::string adviceMembers;
    // A trim request: "run_1" and "influence_table" stand for the 24 fields, which it lacks.
    bool trim = false;
};

// Holds the parser's buffers from line to line, so that a run of requests allocates once.
class RequestReader {
  public:
    RequestReader();
    ~RequestReader();
    RequestReader(const RequestReader&) = delete;
    RequestReader& operator=(const RequestReader&) = delete;

    // One line without its terminator. The error is the message of the input_error answer.
    std::variant<Request, std::string> Read(std::string_view line);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace rotekar::cli
