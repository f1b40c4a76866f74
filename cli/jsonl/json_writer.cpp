#include "jsonl/json_writer.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "utf8.h"

namespace rotekar::cli {

void JsonWriter::BeforeValue() {
    if (comma_)
        out_ += ',';
    comma_ = true;
}

void JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    comma_ = false;
}

void JsonWriter::EndObject() {
    out_ += '}';
    comma_ = true;
}

void JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    comma_ = false;
}

void JsonWriter::EndArray() {
    out_ += ']';
    comma_ = true;
}

void JsonWriter::Key(std::string_view name) {
    String(name);
    out_ += ':';
    comma_ = false;
}

void JsonWriter::String(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    BeforeValue();
    out_ += '"';
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.front());
        if (c >= 0x80) {
            const std::optional<CodePoint> decoded = DecodeUtf8(text);
            const std::size_t length = decoded ? decoded->length : 1;
            out_.append(decoded ? text.substr(0, length) : "\xEF\xBF\xBD");
            text.remove_prefix(length);
            continue;
        }
        switch (c) {
        case '"':
            out_ += "\\\"";
            break;
        case '\\':
            out_ += "\\\\";
            break;
        case '\b':
            out_ += "\\b";
            break;
        case '\f':
            out_ += "\\f";
            break;
        case '\n':
            out_ += "\\n";
            break;
        case '\r':
            out_ += "\\r";
            break;
        case '\t':
            out_ += "\\t";
            break;
        default:
            if (c < 0x20) {
                out_ += "\\u00";
                out_ += Hex[c >> 4];
                out_ += Hex[c & 0xF];
            } else {
                out_ += static_cast<char>(c);
            }
        }
        text.remove_prefix(1);
    }
    out_ += '"';
}

void JsonWriter::Integer(long long value) {
    BeforeValue();
    out_ += std::to_string(value);
}

void JsonWriter::Integer(unsigned long long value) {
    BeforeValue();
    out_ += std::to_string(value);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
}

void JsonWriter::Number(std::optional<double> value) {
    if (!value || !std::isfinite(*value))
        return Null();
    BeforeValue();
    out_ += nlohmann::json(*value).dump();
}

} // namespace rotekar::cli
