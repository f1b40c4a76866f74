#include "jsonl/jsonl_mode.h"

#include <cstdio>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "balancing_job.h"
#include "io/exit_codes.h"
#include "io/input_limits.h"
#include "io/line_reader.h"
#include "job_advice.h"
#include "jsonl/advice_json.h"
#include "jsonl/advice_members.h"
#include "jsonl/job_end_json.h"
#include "jsonl/job_end_members.h"
#include "jsonl/jsonl_answer.h"
#include "jsonl/jsonl_request.h"
#include "jsonl/stored_table_job.h"

namespace rotekar::cli {

namespace {

std::string Dump(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const std::string TooLongMessage =
    "line longer than the limit of " + std::to_string(LineLimit) + " bytes";

} // namespace

int RunJsonlMode(ByteSource& in, OutputSink& out, const DecimalSymbol& decimalSymbol,
                 const AdviceOptions& advice) {
    LineReader lines(in, LineLimit);
    RequestReader requests;
    BalancingJob job;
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
                const Request& valid = std::get<Request>(request);
                AdviceOptions lineAdvice = advice;
                std::optional<std::string> problem;
                JobEndRequest jobEnd;
                if (!valid.adviceMembers.empty()) {
                    // Written by the request reader from a parsed line, so it parses; the
                    // check keeps a surprise from becoming an exception.
                    const auto members = nlohmann::json::parse(valid.adviceMembers, nullptr, false);
                    problem = members.is_discarded()
                                  ? std::optional<std::string>("the advice members are not valid")
                                  : ApplyAdviceMembers(members, lineAdvice);
                    if (!problem)
                        problem = ReadJobEndMembers(members, jobEnd);
                    if (!problem && jobEnd.table) {
                        // The stored table counts in its own unit of mass.
                        lineAdvice.enabled = true;
                        lineAdvice.settings.trialGrams.reset();
                        if (jobEnd.tablePerGram)
                            lineAdvice.settings.trialGrams = jobEnd.table->trialMass;
                    }
                    if (!problem && jobEnd.checkRun) {
                        // Judging a check run is advice: it needs the job's figures.
                        lineAdvice.enabled = true;
                        if ((jobEnd.rotor || jobEnd.fitted) && !lineAdvice.settings.trialGrams)
                            problem = "\"rotor\" and \"fitted\" need \"trial_mass\": they "
                                      "count in grams";
                    }
                }
                if (problem) {
                    anyMalformed = true;
                    AppendInputError(out.Buffer(), line.number, *problem);
                } else {
                    const DecimalSymbol& symbol = valid.decimalSymbol.value_or(decimalSymbol);
                    // A trim request has a job of its own: the run's table stays as it was.
                    std::optional<StoredTableJob> stored;
                    if (valid.trim)
                        stored = CalculateOnStoredTable(jobEnd, symbol);
                    const BalancingJob& used = stored ? stored->job : job;
                    const JobOutcome outcome =
                        stored ? stored->outcome : job.Calculate(valid.readings, symbol);
                    std::string adviceJson, checkJson;
                    if (lineAdvice.enabled) {
                        const auto jobAdvice =
                            advice::AdviseJob(used, outcome, lineAdvice.settings);
                        nlohmann::ordered_json answer = AdviceJson(jobAdvice);
                        if (answer.is_object())
                            answer["influence_table"] =
                                InfluenceTableJson(used, outcome, lineAdvice.settings);
                        adviceJson = Dump(answer);
                        if (const auto check = CheckJson(used, outcome, jobAdvice, jobEnd,
                                                         lineAdvice.settings, symbol, !stored))
                            checkJson = Dump(*check);
                    }
                    AppendAnswer(out.Buffer(), outcome, adviceJson, checkJson);
                }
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
