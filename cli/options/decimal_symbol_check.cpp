/*
 * Accepts a text as decimal symbol only if it is exactly one well-formed UTF-8 code point with no
 * other role in a number or a sheet line. The text is decoded to its end before characters are
 * counted, and the reserved set is consulted last, when a single code point is certain.
 */
#include "options/decimal_symbol_check.h"

#include <optional>

namespace rotekar::cli {

namespace {

struct Decoded {
    char32_t codePoint;
    std::size_t length;
};

// The first code point of a non-empty text, or none when it does not start with a
// well-formed UTF-8 sequence (no overlong forms, no surrogates, nothing above U+10FFFF).
std::optional<Decoded> DecodeFirst(std::string_view text) {
    // Plain char may be signed; without the cast a byte of 0x80 or more could turn negative and
    // pass as ASCII below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        return Decoded{lead, 1};
    } else if ((lead & 0xE0) == 0xC0) {
        // The minimum is the smallest code point that needs this length. The bytes C2 B7 give (2
        // << 6) | 0x37 = 0xB7 and pass; C0 AF gives 0x2F, below 0x80, and is refused as overlong.
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (text.size() < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return std::nullopt;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return std::nullopt;
    return Decoded{codePoint, length};
}

bool IsWhitespace(char32_t c) {
    switch (c) {
    case U' ':
    case U'\u00A0': // no-break space
    case U'\u1680':
    case U'\u2028': // line separator
    case U'\u2029': // paragraph separator
    case U'\u202F': // narrow no-break space
    case U'\u205F':
    case U'\u3000':
    case U'\uFEFF': // zero-width no-break space (the byte-order mark)
        return true;
    default:
        return (c >= U'\u2000' && c <= U'\u200B'); // en quad ... zero-width space
    }
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// As decimal symbol these would make a number ambiguous, and ';' would split it into two fields of
// a sheet line.
bool IsReserved(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'E' || c == U'e' ||
           c == U';' || IsWhitespace(c) || IsControl(c);
}

} // namespace

std::variant<DecimalSymbol, SymbolProblem> CheckDecimalSymbol(std::string_view text) {
    if (text.empty())
        return SymbolProblem::NotOneCharacter;
    std::size_t pos = 0;
    std::optional<Decoded> first;
    int count = 0;
    // Runs on past the second character, so bad bytes anywhere win over a wrong count: "a,"
    // followed by a stray FF byte is NotUtf8, while "a," alone is NotOneCharacter. A letter with a
    // separate combining mark counts as two.
    while (pos < text.size()) {
        const std::optional<Decoded> decoded = DecodeFirst(text.substr(pos));
        if (!decoded)
            return SymbolProblem::NotUtf8;
        if (count++ == 0)
            first = decoded;
        pos += decoded->length;
    }
    if (count != 1)
        return SymbolProblem::NotOneCharacter;
    if (IsReserved(first->codePoint))
        return SymbolProblem::Reserved;
    return DecimalSymbol(text);
}

std::string_view SymbolProblemText(SymbolProblem problem) {
    switch (problem) {
    case SymbolProblem::NotUtf8:
        return "is not valid UTF-8";
    case SymbolProblem::NotOneCharacter:
        return "is not exactly one character";
    case SymbolProblem::Reserved:
        return "cannot be a digit, a sign, E, e, ';', whitespace or a control character";
    }
    return "";
}

} // namespace rotekar::cli
