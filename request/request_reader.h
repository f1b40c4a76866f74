// One JSON Lines request: {"fields": {24 named texts}, "decimal_symbol": "C"}, the advice
// members, the members that follow the first correction and the "job" texts, read once, by
// simdjson, into the job request. The reader works on any bytes (it is what the fuzz target
// drives) and answers a request or the reason the line is malformed, never an exception.
// rotekar-report reads its job file with it, so that a file gets the answer its line would.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "job/job_request.h"

namespace rotekar::cli {

// Holds the parser's buffers from line to line, so that a run of requests allocates once.
class RequestReader {
  public:
    // `defaults`: the command line's request (its advice options); each line is read into a
    // copy of it, and the line's own members override it.
    explicit RequestReader(job::JobRequest defaults = {});
    ~RequestReader();
    RequestReader(const RequestReader&) = delete;
    RequestReader& operator=(const RequestReader&) = delete;

    // One line without its terminator. The error is the message of the input_error answer.
    std::variant<job::JobRequest, std::string> Read(std::string_view line);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace rotekar::cli
