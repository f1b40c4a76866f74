#include "jsonl_mode.h"

#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "advice_json.h"
#include "advice_members.h"
#include "balancing_job.h"
#include "decimal_setting.h"
#include "exit_codes.h"
#include "job_advice.h"
#include "json_field_names.h"

namespace rotekar::cli {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

struct Request {
    ReadingTexts readings;
    std::optional<DecimalSymbol> decimalSymbol;
    AdviceOptions advice;
};

std::variant<Request, std::string> ParseRequest(const std::string& line,
                                                const AdviceOptions& advice) {
    if (line.empty())
        return std::string("empty line");

    Json json;
    try {
        json = Json::parse(line);
    } catch (const Json::parse_error& error) {
        return "not valid JSON (byte " + std::to_string(error.byte) + ")";
    }
    if (!json.is_object())
        return std::string("not a JSON object");

    Request request;
    request.advice = advice;
    for (const auto& [key, value] : json.items()) {
        if (key == "fields") {
            if (!value.is_object())
                return std::string("\"fields\" is not an object");
        } else if (key == "decimal_symbol") {
            if (!value.is_string())
                return std::string("\"decimal_symbol\" is not a string");
            request.decimalSymbol = ExplicitDecimalSymbol(value.get_ref<const std::string&>());
            if (!request.decimalSymbol)
                return std::string("\"decimal_symbol\" is not exactly one character");
        } else if (!IsAdviceMember(key)) {
            return "unknown key \"" + key + "\"";
        }
    }
    if (auto problem = ApplyAdviceMembers(json, request.advice))
        return *problem;
    const auto fields = json.find("fields");
    if (fields == json.end())
        return std::string("no \"fields\" object");

    std::array<bool, ReadingCount> given{};
    for (const auto& [name, value] : fields->items()) {
        const std::optional<int> position = JsonFieldPosition(name);
        if (!position)
            return "unknown field \"" + name + "\"";
        if (!value.is_string())
            return "field \"" + name + "\" is not a string";
        request.readings[*position] = value.get<std::string>();
        given[*position] = true;
    }
    for (int position = 0; position < ReadingCount; ++position) {
        if (!given[position])
            return "missing field \"" + std::string(JsonFieldNames[position]) + "\"";
    }
    return request;
}

OrderedJson Answer(const JobOutcome& result) {
    OrderedJson answer;
    switch (result.status) {
    case JobStatus::Results: {
        answer["outcome"] = "results";
        OrderedJson texts = OrderedJson::object();
        for (std::size_t i = 0; i < result.texts.size(); ++i)
            texts[std::string(JsonResultNames[i])] = result.texts[i];
        answer["results"] = std::move(texts);
        break;
    }
    case JobStatus::Refused:
        answer["outcome"] = "refused";
        answer["messages"] = result.messages;
        break;
    case JobStatus::ZeroDeterminant:
        answer["outcome"] = "zero_determinant";
        answer["message"] = result.messages.front();
        break;
    case JobStatus::Overflow:
        answer["outcome"] = "overflow";
        answer["message"] = result.messages.front();
        break;
    }
    return answer;
}

OrderedJson InputError(long long lineNumber, const std::string& message) {
    OrderedJson answer;
    answer["outcome"] = "input_error";
    answer["line"] = lineNumber;
    answer["message"] = message;
    return answer;
}

} // namespace

int RunJsonlMode(std::istream& in, std::ostream& out, const DecimalSymbol& decimalSymbol,
                 const AdviceOptions& advice) {
    BalancingJob job;
    bool anyMalformed = false;
    long long lineNumber = 0;
    std::string line;
    while (std::getline(in, line)) {
        ++lineNumber;
        const auto request = ParseRequest(line, advice);
        OrderedJson answer;
        if (const auto* error = std::get_if<std::string>(&request)) {
            anyMalformed = true;
            answer = InputError(lineNumber, *error);
        } else {
            const Request& valid = std::get<Request>(request);
            const JobOutcome outcome =
                job.Calculate(valid.readings, valid.decimalSymbol.value_or(decimalSymbol));
            answer = Answer(outcome);
            if (valid.advice.enabled)
                answer["advice"] =
                    AdviceJson(advice::AdviseJob(job, outcome, valid.advice.settings));
        }
        out << answer.dump(-1, ' ', false, OrderedJson::error_handler_t::replace) << '\n'
            << std::flush;
    }
    return anyMalformed ? ExitMalformed : ExitResults;
}

} // namespace rotekar::cli
