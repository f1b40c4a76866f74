// One JSON Lines request: {"fields": {24 named texts}, "decimal_symbol": "C"}, the advice
// members and the "job" texts, read once, by simdjson, into plain values. The reader works on
// any bytes (it is what the fuzz target drives) and answers a request or the reason the line
// is malformed, never an exception.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "decimal_number.h"
#include "jsonl/job_details.h"
#include "jsonl/job_end_request.h"
#include "options/advice_options.h"
#include "reading_position.h"

namespace rotekar::cli {

struct Request {
    ReadingTexts readings;
    std::optional<DecimalSymbol> decimalSymbol; // none: the run's symbol
    AdviceOptions advice; // the command line's, with this line's advice members applied
    JobDetails job;       // for the report; no answer depends on it
    // The members that carry the job past the first correction (check run, rotor, fitted
    // pieces; run 1 and a stored table for a trim request).
    JobEndRequest jobEnd;
    // A trim request: "run_1" and "influence_table" stand for the 24 fields, which it lacks.
    bool trim = false;
};

// Holds the parser's buffers from line to line, so that a run of requests allocates once.
class RequestReader {
  public:
    // `advice`: what the command line asked for; a line's own members override it.
    explicit RequestReader(AdviceOptions advice = {});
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
