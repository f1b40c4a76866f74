#include "jsonl/jsonl_request.h"

#include <array>
#include <cstring>

#include <simdjson.h>

#include "io/input_limits.h"
#include "io/text_excerpt.h"
#include "jsonl/advice_members.h"
#include "jsonl/job_end_members.h"
#include "jsonl/json_field_names.h"
#include "options/decimal_symbol_check.h"

namespace rotekar::cli {

struct RequestReader::State {
    simdjson::dom::parser parser;
    std::string padded; // the line, followed by the padding the parser reads ahead into
    bool ready = false;
};

namespace {

constexpr std::size_t InitialCapacity = 64 * 1024;

std::string ParseFailure(simdjson::error_code code) {
    switch (code) {
    case simdjson::DEPTH_ERROR:
        return "nested deeper than a request can be";
    case simdjson::NUMBER_ERROR:
    case simdjson::NUMBER_OUT_OF_RANGE:
        return "not valid JSON (a number that is malformed or beyond the double range)";
    case simdjson::UTF8_ERROR:
        return "not valid JSON (not UTF-8)";
    case simdjson::UNCLOSED_STRING:
    case simdjson::STRING_ERROR:
    case simdjson::UNESCAPED_CHARS:
        return "not valid JSON (a string that is not closed or has a bad character or escape)";
    case simdjson::MEMALLOC:
        return "out of memory";
    default:
        return "not valid JSON (structure)";
    }
}

std::string Quoted(std::string_view text) {
    return "\"" + Excerpt(text, ExcerptLimit) + "\"";
}

} // namespace

RequestReader::RequestReader() : state_(std::make_unique<State>()) {}
RequestReader::~RequestReader() = default;

std::variant<Request, std::string> RequestReader::Read(std::string_view line) {
    if (line.empty())
        return std::string("empty line");
    if (line.size() > LineLimit)
        return "longer than " + std::to_string(LineLimit) + " bytes";
    if (!state_->ready) {
        // The depth stays when the parser later grows its buffers for a longer line.
        if (state_->parser.allocate(InitialCapacity, RequestDepthLimit) != simdjson::SUCCESS)
            return std::string("out of memory");
        state_->ready = true;
    }
    std::string& padded = state_->padded;
    padded.resize(line.size() + simdjson::SIMDJSON_PADDING);
    std::memcpy(padded.data(), line.data(), line.size());

    simdjson::dom::element document;
    if (const auto error = state_->parser.parse(padded.data(), line.size(), false).get(document))
        return ParseFailure(error);
    simdjson::dom::object top;
    if (document.get_object().get(top) != simdjson::SUCCESS)
        return std::string("not a JSON object");

    // A key given twice counts with its last value.
    Request request;
    std::optional<simdjson::dom::element> fieldsValue;
    std::optional<simdjson::dom::element> symbolValue;
    for (const simdjson::dom::key_value_pair member : top) {
        if (member.key == "fields") {
            fieldsValue = member.value;
        } else if (member.key == "decimal_symbol") {
            symbolValue = member.value;
        } else if (IsAdviceMember(member.key) || IsJobEndMember(member.key)) {
            request.trim = request.trim || member.key == "run_1";
            // Rare and small: handed on as JSON text, so the fast path stays untouched.
            request.adviceMembers += request.adviceMembers.empty() ? '{' : ',';
            request.adviceMembers += '"';
            request.adviceMembers += member.key; // one of the known names: nothing to escape
            request.adviceMembers += "\":";
            request.adviceMembers += simdjson::to_string(member.value);
        } else {
            return "unknown key " + Quoted(member.key);
        }
    }
    if (!request.adviceMembers.empty())
        request.adviceMembers += '}';

    if (symbolValue) {
        std::string_view symbol;
        if (symbolValue->get_string().get(symbol) != simdjson::SUCCESS)
            return std::string("\"decimal_symbol\" is not a string");
        auto checked = CheckDecimalSymbol(symbol);
        if (const auto* problem = std::get_if<SymbolProblem>(&checked))
            return "\"decimal_symbol\" " + std::string(SymbolProblemText(*problem));
        request.decimalSymbol = std::move(std::get<DecimalSymbol>(checked));
    }
    if (!fieldsValue && request.trim)
        return request;
    if (!fieldsValue)
        return std::string("no \"fields\" object");
    if (request.trim)
        return std::string("\"run_1\" stands for the fields: give one or the other");
    simdjson::dom::object fields;
    if (fieldsValue->get_object().get(fields) != simdjson::SUCCESS)
        return std::string("\"fields\" is not an object");

    std::array<bool, ReadingCount> given{};
    for (const simdjson::dom::key_value_pair field : fields) {
        const std::optional<int> position = JsonFieldPosition(field.key);
        if (!position)
            return "unknown field " + Quoted(field.key);
        std::string_view text;
        if (field.value.get_string().get(text) != simdjson::SUCCESS)
            return "field " + Quoted(field.key) + " is not a string";
        request.readings[*position].assign(text);
        given[*position] = true;
    }
    for (int position = 0; position < ReadingCount; ++position) {
        if (!given[position])
            return "missing field " + Quoted(JsonFieldNames[position]);
    }
    return request;
}

} // namespace rotekar::cli
