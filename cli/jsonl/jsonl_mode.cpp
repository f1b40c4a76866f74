#include "jsonl/jsonl_mode.h"

#include <cstdio>
#include <string>
#include <variant>

#include "balancing_job.h"
#include "io/exit_codes.h"
#include "io/input_limits.h"
#include "io/line_reader.h"
#include "job/run_job.h"
#include "jsonl/answer_writer.h"
#include "request/request_reader.h"

namespace rotekar::cli {

namespace {

const std::string TooLongMessage =
    "line longer than the limit of " + std::to_string(LineLimit) + " bytes";

} // namespace

int RunJsonlMode(ByteSource& in, OutputSink& out, const DecimalSymbol& decimalSymbol,
                 const job::JobRequest& defaults) {
    LineReader lines(in, LineLimit);
    RequestReader requests(defaults);
    // One calculator for the run, as the window keeps one: the lines see each other's
    // influence table as consecutive presses of F9 do.
    BalancingJob calculator;
    bool anyMalformed = false;

    while (true) {
        // Answers go out before the program waits for more input, so that a caller who
        // writes one line and waits gets its answer; a batch is written in large blocks.
        if (!lines.LineBuffered() && !out.Flush())
            break;
        const NextLine next = lines.Next();
        if (std::holds_alternative<EndOfInput>(next))
            break;
        if (const auto* failure = std::get_if<ReadFailure>(&next)) {
            if (!out.Flush())
                break;
            std::fprintf(stderr, "rotekar-calc: cannot read standard input: %s\n",
                         failure->reason.c_str());
            return ExitNoInput;
        }
        if (const auto* tooLong = std::get_if<LineTooLong>(&next)) {
            anyMalformed = true;
            AppendInputError(out.Buffer(), tooLong->number, TooLongMessage);
        } else {
            const Line& line = std::get<Line>(next);
            const auto request = requests.Read(line.text);
            if (const auto* error = std::get_if<std::string>(&request)) {
                anyMalformed = true;
                AppendInputError(out.Buffer(), line.number, *error);
            } else {
                const job::JobRequest& valid = std::get<job::JobRequest>(request);
                // A trim on a stored table has a job of its own: the run's table stays as
                // it was.
                AppendAnswer(out.Buffer(), valid, job::RunJob(valid, decimalSymbol, calculator));
            }
        }
        if (!out.FlushIfFull())
            break;
    }
    if (!out.Flush()) {
        std::fprintf(stderr, "rotekar-calc: %s\n", out.FailureText().c_str());
        return ExitIoError;
    }
    return anyMalformed ? ExitMalformed : ExitResults;
}

} // namespace rotekar::cli
