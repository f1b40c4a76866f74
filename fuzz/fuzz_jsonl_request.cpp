// libFuzzer target for the JSON Lines request reader: the bytes are an input stream, cut
// into lines by the bounded line reader (fed in pieces whose size the first byte picks),
// each line read as a request. Invariants:
//  - line numbers count up by one, no line holds "\n" or exceeds the limit;
//  - the reader answers a request or a non-empty reason, never throws;
//  - an accepted request holds 24 texts of valid UTF-8 and a symbol the symbol check
//    accepts, and written back as a request (by the answer writer's JSON writer)
//    it reads back to the same texts and symbol;
//  - every input_error answer is one line of valid JSON.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include <simdjson.h>

#include "io/byte_source.h"
#include "io/input_limits.h"
#include "io/line_reader.h"
#include "jsonl/answer_writer.h"
#include "jsonl/json_writer.h"
#include "request/decimal_symbol_check.h"
#include "request/json_field_names.h"
#include "request/request_reader.h"

namespace {

using namespace rotekar::cli;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

std::string WrittenBack(const rotekar::job::JobRequest& request) {
    std::string line;
    JsonWriter json(line);
    json.BeginObject();
    json.Key("fields");
    json.BeginObject();
    for (int position = 0; position < rotekar::ReadingCount; ++position) {
        json.Key(JsonFieldNames[position]);
        json.String(request.readings[position]);
    }
    json.EndObject();
    if (request.decimalSymbol) {
        json.Key("decimal_symbol");
        json.String(*request.decimalSymbol);
    }
    json.EndObject();
    return line;
}

bool IsValidJsonLine(simdjson::dom::parser& parser, const std::string& answer) {
    if (answer.empty() || answer.back() != '\n' || answer.find('\n') != answer.size() - 1)
        return false;
    simdjson::dom::element element;
    return parser.parse(answer.data(), answer.size() - 1).get(element) == simdjson::SUCCESS;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static RequestReader reader;
    static RequestReader rereader;
    static simdjson::dom::parser answerParser;

    const std::size_t step = data[0] == 0 ? 65536 : data[0];
    BufferSource source(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), step);
    LineReader lines(source, LineLimit);
    long long expectedNumber = 1;
    while (true) {
        const NextLine next = lines.Next();
        if (std::holds_alternative<EndOfInput>(next))
            break;
        Check(!std::holds_alternative<ReadFailure>(next), "a buffer cannot fail to read");
        if (const auto* tooLong = std::get_if<LineTooLong>(&next)) {
            Check(tooLong->number == expectedNumber++, "line numbers count up by one");
            continue;
        }
        const Line& line = std::get<Line>(next);
        Check(line.number == expectedNumber++, "line numbers count up by one");
        Check(line.text.find('\n') == std::string_view::npos, "a line holds no newline");
        Check(line.text.size() <= LineLimit, "a line is within the limit");

        const auto request = reader.Read(line.text);
        if (const auto* error = std::get_if<std::string>(&request)) {
            Check(!error->empty(), "a refusal has a reason");
            std::string answer;
            AppendInputError(answer, line.number, *error);
            Check(IsValidJsonLine(answerParser, answer),
                  "an input_error answer is one line of valid JSON");
            continue;
        }
        const auto& accepted = std::get<rotekar::job::JobRequest>(request);
        for (const std::string& text : accepted.readings)
            Check(simdjson::validate_utf8(text.data(), text.size()), "a text is UTF-8");
        if (accepted.decimalSymbol) {
            Check(std::holds_alternative<rotekar::DecimalSymbol>(
                      CheckDecimalSymbol(*accepted.decimalSymbol)),
                  "an accepted symbol passes the check");
        }
        const auto again = rereader.Read(WrittenBack(accepted));
        Check(std::holds_alternative<rotekar::job::JobRequest>(again),
              "a written-back request is accepted");
        const auto& reread = std::get<rotekar::job::JobRequest>(again);
        Check(reread.readings == accepted.readings, "texts survive writing back");
        Check(reread.decimalSymbol == accepted.decimalSymbol, "the symbol survives writing back");
    }
    return 0;
}
