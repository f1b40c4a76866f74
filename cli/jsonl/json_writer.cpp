/*
 * Appends JSON to the caller's string piece by piece, with one flag, comma_, deciding where commas
 * go. Values set the flag, while a key or an opening bracket clears it. The writer does not check
 * nesting: the caller must close what it opens and write a key before each member's value. Names
 * and texts try AppendPlain first and fall back to escaping character by character.
 */
#include "jsonl/json_writer.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "utf8.h"

namespace rotekar::cli {

// For [1,2] the bracket clears the flag, 1 goes out bare and sets it, and 2 then gets its comma.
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
    // The closed object is itself a value in whatever surrounds it, so a comma is due next. This
    // is why one flag does without a stack of levels.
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

namespace {

// ASCII that goes into a JSON string as it is.
constexpr bool Plain(unsigned char c) {
    // Bytes from 0x80 on are left out because they must first be checked as UTF-8.
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

// Appends the comma (when one is due), the text in quotes and `after` (when not '\\0') in
// one piece, as most names and values of an answer need no escapes; false, and nothing
// appended, for a text that needs one or is long.
bool AppendPlain(std::string& out, bool comma, std::string_view text, char after) {
    char buffer[128];
    // The 4 bytes kept back are for the comma, two quotes and `after`, so texts of up to 124 bytes
    // fit.
    if (text.size() > sizeof buffer - 4)
        return false;
    char* p = buffer;
    if (comma)
        *p++ = ',';
    *p++ = '"';
    for (const char c : text) {
        // So far just the local buffer has been written to, so the caller can start over with the
        // slow way.
        if (!Plain(static_cast<unsigned char>(c)))
            return false;
        *p++ = c;
    }
    *p++ = '"';
    if (after != '\0')
        *p++ = after;
    out.append(buffer, static_cast<std::size_t>(p - buffer));
    return true;
}

} // namespace

void JsonWriter::Key(std::string_view name) {
    if (!AppendPlain(out_, comma_, name, ':')) {
        // The failed attempt left comma_ as it was, so String still places the comma that is due.
        String(name);
        out_ += ':';
    }
    // String has set the flag; left so, a comma would follow the colon.
    comma_ = false;
}

void JsonWriter::String(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    if (AppendPlain(out_, comma_, text, '\0')) {
        comma_ = true;
        return;
    }
    BeforeValue();
    out_ += '"';
    while (!text.empty()) {
        // A run of plain characters goes out in one piece.
        std::size_t plain = 0;
        while (plain < text.size() && Plain(static_cast<unsigned char>(text[plain])))
            ++plain;
        out_.append(text.data(), plain);
        text.remove_prefix(plain);
        if (text.empty())
            break;
        const auto c = static_cast<unsigned char>(text.front());
        if (c >= 0x80) {
            const std::optional<CodePoint> decoded = DecodeUtf8(text);
            // A bad byte is replaced and skipped alone, so that reading resumes at the very next
            // byte and a good character after it survives.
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
    // Tested before BeforeValue, because Null places the comma itself and a second one would break
    // the JSON.
    if (!value || !std::isfinite(*value))
        return Null();
    BeforeValue();
    out_ += nlohmann::json(*value).dump();
}

} // namespace rotekar::cli
