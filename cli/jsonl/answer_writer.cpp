/*
 * Turns one job's run, or one unreadable line, into a single line of JSON appended to the caller's
 * buffer. The outcome comes first with the object left open, so that the advice and the check can
 * follow as further members before the one closing brace. A job of any size takes its own path
 * through the general writer, which leaves its object open in the same way.
 */
#include "jsonl/answer_writer.h"

#include "job/request_rules.h"
#include "jsonl/advice_json.h"
#include "jsonl/follow_up_json.h"
#include "jsonl/general_json.h"
#include "jsonl/json_writer.h"
#include "request/json_field_names.h"

namespace rotekar::cli {

namespace {

// Everything of the answer but its closing brace.
void WriteOutcome(JsonWriter& json, const JobOutcome& outcome) {
    json.BeginObject();
    switch (outcome.status) {
    case JobStatus::Results:
        Member(json, "outcome", "results");
        json.Key("results");
        json.BeginObject();
        // The texts carry no names of their own: text i goes under JsonResultNames[i], so both
        // must keep the same order.
        for (std::size_t i = 0; i < outcome.texts.size(); ++i)
            Member(json, JsonResultNames[i], std::string_view(outcome.texts[i]));
        json.EndObject();
        break;
    case JobStatus::Refused:
        Member(json, "outcome", "refused");
        json.Key("messages");
        json.BeginArray();
        for (const std::string& message : outcome.messages)
            json.String(message);
        json.EndArray();
        break;
    case JobStatus::ZeroDeterminant:
        Member(json, "outcome", "zero_determinant");
        // front() needs at least one message here, while a refusal may list several or none.
        Member(json, "message", std::string_view(outcome.messages.front()));
        break;
    case JobStatus::Overflow:
        Member(json, "outcome", "overflow");
        Member(json, "message", std::string_view(outcome.messages.front()));
        break;
    }
}

} // namespace

void AppendAnswer(std::string& out, const job::JobRequest& request, const job::JobRun& run) {
    JsonWriter json(out);
    // Both halves must be there, since the general writer dereferences the request's and the run's
    // alike.
    if (request.general && run.general) {
        WriteGeneralAnswer(json, request, run);
        json.EndObject();
        out += '\n';
        return;
    }
    WriteOutcome(json, run.outcome);
    if (job::AdviceAsked(request)) {
        json.Key("advice");
        // The callback lets the advice writer place the influence table inside its own object,
        // though the table needs the request and the run.
        WriteAdvice(json, run.advice, [&](JsonWriter& w) {
            w.Key("influence_table");
            WriteInfluenceTable(w, request, run);
        });
        WriteCheck(json, request, run);
    }
    json.EndObject();
    out += '\n';
}

void AppendInputError(std::string& out, long long lineNumber, std::string_view message) {
    JsonWriter json(out);
    json.BeginObject();
    Member(json, "outcome", "input_error");
    Member(json, "line", lineNumber);
    Member(json, "message", message);
    json.EndObject();
    out += '\n';
}

} // namespace rotekar::cli
