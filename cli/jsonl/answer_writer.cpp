#include "jsonl/answer_writer.h"

#include "jsonl/advice_json.h"
#include "jsonl/json_field_names.h"
#include "jsonl/json_writer.h"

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
        Member(json, "message", std::string_view(outcome.messages.front()));
        break;
    case JobStatus::Overflow:
        Member(json, "outcome", "overflow");
        Member(json, "message", std::string_view(outcome.messages.front()));
        break;
    }
}

} // namespace

void AppendAnswer(std::string& out, const JobOutcome& outcome) {
    JsonWriter json(out);
    WriteOutcome(json, outcome);
    json.EndObject();
    out += '\n';
}

void AppendAnswer(std::string& out, const JobOutcome& outcome,
                  const std::optional<advice::JobAdvice>& advice) {
    JsonWriter json(out);
    WriteOutcome(json, outcome);
    json.Key("advice");
    WriteAdvice(json, advice);
    json.EndObject();
    out += '\n';
}

void AppendAnswer(std::string& out, const JobEndAnswer& answer) {
    JsonWriter json(out);
    WriteOutcome(json, answer.outcome);
    json.Key("advice");
    WriteAdvice(json, answer.advice, [&](JsonWriter& w) {
        w.Key("influence_table");
        WriteInfluenceTable(w, answer);
    });
    WriteCheck(json, answer);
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
