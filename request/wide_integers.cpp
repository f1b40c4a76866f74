/*
 * Rewrites JSON text so that whole numbers too large for 64-bit integers are read as doubles, by
 * adding ".0" after each. One pass skips the strings, cuts out each run of number characters and
 * tests it; the text between changes is copied in blocks. Nothing else is altered, and malformed
 * input is left for the parser to refuse.
 */
#include "request/wide_integers.h"

namespace rotekar::cli {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsNumberCharacter(char c) {
    return IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// A token -?[1-9][0-9]* beyond both 64-bit ranges: above 18446744073709551615, or below
// -9223372036854775808.
bool BeyondSixtyFourBits(std::string_view token) {
    const bool negative = token.starts_with('-');
    const std::string_view digits = negative ? token.substr(1) : token;
    if (digits.empty() || digits.front() == '0')
        return false;
    for (const char c : digits) {
        if (!IsDigit(c))
            return false;
    }
    const std::string_view limit = negative ? "9223372036854775808" : "18446744073709551615";
    // Digits of equal length compare as text in numeric order: 18446744073709551616 is beyond the
    // limit, 18446744073709551615 is not. This holds because a leading zero was turned away above.
    return digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit);
}

} // namespace

std::optional<std::string> WidenWholeNumbers(std::string_view json) {
    std::string widened;
    bool any = false;
    std::size_t copied = 0;
    std::size_t i = 0;
    while (i < json.size()) {
        const char c = json[i];
        if (c == '"') {
            // Skip the string, escapes included.
            for (++i; i < json.size() && json[i] != '"'; ++i) {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the string.
                if (json[i] == '\\')
                    ++i;
            }
            ++i;
            continue;
        }
        if (!IsNumberCharacter(c)) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < json.size() && IsNumberCharacter(json[i]))
            ++i;
        if (BeyondSixtyFourBits(json.substr(start, i - start))) {
            // In [1,18446744073709551616] the long token ends at offset 23: the first 23
            // characters and ".0" are appended here, and the closing bracket is added after the
            // loop.
            widened.append(json.substr(copied, i - copied));
            widened += ".0";
            copied = i;
            any = true;
        }
    }
    if (!any)
        return std::nullopt;
    widened.append(json.substr(copied));
    return widened;
}

} // namespace rotekar::cli
