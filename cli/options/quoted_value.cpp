/*
 * Walks a value one code point at a time and leaves it out of the message at the first that cannot
 * be decoded or would disturb the line. An empty value passes, so GotValue then returns ", got
 * ''".
 */
#include "options/quoted_value.h"

#include "utf8.h"

namespace rotekar::cli {

namespace {

bool BreaksTheLine(char32_t c) {
    return IsControlCharacter(c) || c == U'\u2028' || c == U'\u2029' || // line, paragraph
           (c >= U'\u202A' && c <= U'\u202E') ||                        // embeddings, overrides
           (c >= U'\u2066' && c <= U'\u2069');                          // isolates
}

} // namespace

bool PrintableOnOneLine(std::string_view value) {
    while (!value.empty()) {
        const auto decoded = DecodeUtf8(value);
        if (!decoded || BreaksTheLine(decoded->value))
            return false;
        value.remove_prefix(decoded->length);
    }
    return true;
}

std::string GotValue(std::string_view value) {
    return PrintableOnOneLine(value) ? ", got '" + std::string(value) + "'" : std::string();
}

} // namespace rotekar::cli
