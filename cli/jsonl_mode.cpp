#include "jsonl_mode.h"

#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "calculation_session.h"
#include "correction.h"
#include "decimal_setting.h"
#include "exit_codes.h"
#include "reading_sheet.h"

namespace rotekar::cli {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

struct Request {
    FieldTexts fields;
    std::optional<DecimalSymbol> decimalSymbol;
};

bool IsReadingField(const std::string& name) {
    for (const ReadingField& field : ReadingFields) {
        if (field.name == name)
            return true;
    }
    return false;
}

std::variant<Request, std::string> ParseRequest(const std::string& line) {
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
        } else {
            return "unknown key \"" + key + "\"";
        }
    }
    const auto fields = json.find("fields");
    if (fields == json.end())
        return std::string("no \"fields\" object");

    for (const auto& [name, value] : fields->items()) {
        if (!IsReadingField(name))
            return "unknown field \"" + name + "\"";
        if (!value.is_string())
            return "field \"" + name + "\" is not a string";
        request.fields.emplace(name, value.get<std::string>());
    }
    for (const ReadingField& field : ReadingFields) {
        if (!request.fields.contains(field.name))
            return "missing field \"" + std::string(field.name) + "\"";
    }
    return request;
}

OrderedJson Answer(const SessionResult& result) {
    OrderedJson answer;
    switch (result.outcome) {
    case Outcome::Results: {
        answer["outcome"] = "results";
        OrderedJson texts = OrderedJson::object();
        for (std::size_t i = 0; i < result.texts.size(); ++i)
            texts[std::string(ResultLabelNames[i])] = result.texts[i];
        answer["results"] = std::move(texts);
        break;
    }
    case Outcome::Refused:
        answer["outcome"] = "refused";
        answer["messages"] = result.messages;
        break;
    case Outcome::ZeroDeterminant:
        answer["outcome"] = "zero_determinant";
        answer["message"] = std::string(ZeroDeterminantMessage);
        break;
    case Outcome::Overflow:
        answer["outcome"] = "overflow";
        answer["message"] = std::string(OverflowMessage);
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

int RunJsonlMode(std::istream& in, std::ostream& out, const DecimalSymbol& decimalSymbol) {
    CalculationSession session;
    bool anyMalformed = false;
    long long lineNumber = 0;
    std::string line;
    while (std::getline(in, line)) {
        ++lineNumber;
        const auto request = ParseRequest(line);
        OrderedJson answer;
        if (const auto* error = std::get_if<std::string>(&request)) {
            anyMalformed = true;
            answer = InputError(lineNumber, *error);
        } else {
            const Request& valid = std::get<Request>(request);
            answer = Answer(
                session.Calculate(valid.fields, valid.decimalSymbol.value_or(decimalSymbol)));
        }
        out << answer.dump(-1, ' ', false, OrderedJson::error_handler_t::replace) << '\n'
            << std::flush;
    }
    return anyMalformed ? ExitMalformed : ExitResults;
}

} // namespace rotekar::cli
