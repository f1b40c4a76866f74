/*
 * Decides whether a text can serve as the decimal symbol. The tests narrow it down in order: not
 * empty, valid UTF-8, one code point, and last the decoded character against the reserved ones.
 * The first test that fails gives the problem, and a second function words it for a message.
 */
#include "request/decimal_symbol_check.h"

#include <optional>

#include "utf8.h"

namespace rotekar::cli {

namespace {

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

bool IsReserved(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'E' || c == U'e' ||
           c == U';' || IsWhitespace(c) || IsControlCharacter(c);
}

} // namespace

std::variant<DecimalSymbol, SymbolProblem> CheckDecimalSymbol(std::string_view text) {
    if (text.empty())
        return SymbolProblem::NotOneCharacter;
    const std::optional<std::size_t> count = CountUtf8(text);
    if (!count)
        return SymbolProblem::NotUtf8;
    if (*count != 1)
        return SymbolProblem::NotOneCharacter;
    // CountUtf8 has just found exactly one code point, so the decoded result can be used without a
    // test of its own. A comma passes, while ';' or a no-break space is refused.
    if (IsReserved(DecodeUtf8(text)->value))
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
