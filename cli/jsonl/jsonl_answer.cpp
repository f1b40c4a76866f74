/*
 * Composes whole answers as single lines of JSON, appended to the caller's string and ended by a
 * line feed. AppendAnswer writes the outcome of a job and AppendInputError that of a request that
 * could not be read. Texts go through AppendJsonString, which escapes line breaks, so they cannot
 * split an answer. The advice and check parts come as finished JSON and are pasted in unchanged,
 * so they must be valid and free of line breaks themselves.
 */
#include "jsonl/jsonl_answer.h"

#include <array>

#include "jsonl/json_field_names.h"

namespace rotekar::cli {

namespace {

// The length of the well-formed UTF-8 sequence at the start of the text, 0 if there is none.
std::size_t Utf8Length(std::string_view text) {
    // The text must hold at least one byte, as the first is read without a test.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out, since they could just begin overlong forms; a stray continuation
    // byte falls through to 0 as well.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The length is tested first, so a sequence cut off at the end of the text is refused before a
    // byte past it is read.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    // The narrowed bounds concern the second byte alone; later ones need just the bits 10 at the
    // top. For E2 82 AC the length is 3, 82 lies within 80-BF, AC passes here, and 3 is returned.
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

void AppendMember(std::string& out, std::string_view name, std::string_view value) {
    // The name goes out unescaped, so it must need no escaping. A comma before the member is the
    // caller's business.
    out += '"';
    out += name;
    out += "\":";
    AppendJsonString(out, value);
}

} // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8Length(text.substr(i));
            // Skips one byte only, so a valid character right after a bad byte is kept.
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += Hex[c >> 4];
                out += Hex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
}

void AppendAnswer(std::string& out, const JobOutcome& outcome, std::string_view adviceJson,
                  std::string_view checkJson) {
    // Each case leaves the outer object open, so that advice and check can follow any outcome; the
    // last line closes it.
    switch (outcome.status) {
    case JobStatus::Results:
        out += R"({"outcome":"results","results":{)";
        for (std::size_t i = 0; i < outcome.texts.size(); ++i) {
            if (i > 0)
                out += ',';
            // Names and texts are paired by position, so JsonResultNames must follow the order of
            // the outcome's texts and be at least as long.
            AppendMember(out, JsonResultNames[i], outcome.texts[i]);
        }
        out += '}';
        break;
    case JobStatus::Refused:
        out += R"({"outcome":"refused","messages":[)";
        for (std::size_t i = 0; i < outcome.messages.size(); ++i) {
            if (i > 0)
                out += ',';
            AppendJsonString(out, outcome.messages[i]);
        }
        out += ']';
        break;
    case JobStatus::ZeroDeterminant:
        out += R"({"outcome":"zero_determinant",)";
        // Needs at least one message, here and for an overflow, since front() on an empty list is
        // undefined. Further messages are not written.
        AppendMember(out, "message", outcome.messages.front());
        break;
    case JobStatus::Overflow:
        out += R"({"outcome":"overflow",)";
        AppendMember(out, "message", outcome.messages.front());
        break;
    }
    // An empty text leaves the member out altogether instead of writing null.
    if (!adviceJson.empty()) {
        out += R"(,"advice":)";
        out += adviceJson;
    }
    if (!checkJson.empty()) {
        out += R"(,"check":)";
        out += checkJson;
    }
    out += "}\n";
}

void AppendInputError(std::string& out, long long lineNumber, std::string_view message) {
    out += R"({"outcome":"input_error","line":)";
    // Written as a bare number, without quotes.
    out += std::to_string(lineNumber);
    out += ',';
    AppendMember(out, "message", message);
    out += "}\n";
}

} // namespace rotekar::cli
