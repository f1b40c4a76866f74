#include "decimal_number.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "utf8.h"

namespace rotekar {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// strtold on a text our own scanner built: digits and a decimal exponent only, so neither
// the C locale's radix nor strtold's wider grammar (hex, inf, nan) can come into play.
std::optional<long double> ConvertCanonical(const std::string& canonical) {
    errno = 0;
    char* end = nullptr;
    const long double value = std::strtold(canonical.c_str(), &end);
    if (end != canonical.c_str() + canonical.size())
        return std::nullopt;
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

// The usual short readings in one correctly rounded operation: a whole number of at most
// 19 digits and a power of ten up to 10^27 are both exact in the extended format, so their
// product or quotient is rounded once, as the long way through strtold would round it.
std::optional<long double> ConvertExactOperands(std::string_view significant, long long exponent) {
    constexpr int maxExactPower = 27; // 5^27 < 2^64
    if (significant.empty())
        return 0.0L;
    if (significant.size() > 19 || exponent > maxExactPower || exponent < -maxExactPower)
        return std::nullopt;
    unsigned long long whole = 0;
    for (const char digit : significant)
        whole = whole * 10 + static_cast<unsigned>(digit - '0');
    long double power = 1.0L;
    for (long long i = 0; i < (exponent < 0 ? -exponent : exponent); ++i)
        power *= 10.0L; // exact: every power up to 10^27 fits the 64-bit significand
    const long double n = static_cast<long double>(whole);
    return exponent < 0 ? n / power : n * power;
}

// The usual reading, "12", "-7,25": no exponent and at most 19 significant digits, so that
// ConvertExactOperands settles it. The same value from the same digits, gathered as they are
// scanned instead of into a string; false for any other text, which goes the long way (and is
// refused there if it is no number).
bool QuickNumber(std::string_view text, std::string_view decimalSymbol, long double& value) {
    constexpr int mostDigits = 19;
    constexpr int maxExactPower = 27;
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    unsigned long long whole = 0;
    int significant = 0;
    const auto take = [&] {
        const auto digit = static_cast<unsigned>(text[pos++] - '0');
        if (significant > 0 || digit != 0) {
            whole = whole * 10 + digit; // past 19 digits it wraps, and is not used
            ++significant;
        }
    };
    bool tookMantissa = false;
    while (pos < text.size() && IsDigit(text[pos])) {
        take();
        tookMantissa = true;
    }
    int fractionDigits = 0;
    if (!decimalSymbol.empty() && text.substr(pos, decimalSymbol.size()) == decimalSymbol) {
        pos += decimalSymbol.size();
        tookMantissa = true;
        while (pos < text.size() && IsDigit(text[pos]) && fractionDigits <= maxExactPower) {
            take();
            ++fractionDigits;
        }
    }
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    if (!tookMantissa || pos != text.size() || significant > mostDigits ||
        fractionDigits > maxExactPower)
        return false;
    long double power = 1.0L;
    for (int i = 0; i < fractionDigits; ++i)
        power *= 10.0L;
    const long double n = significant == 0 ? 0.0L : static_cast<long double>(whole);
    const long double magnitude = significant == 0     ? 0.0L
                                  : fractionDigits > 0 ? n / power
                                                       : n * power;
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

DecimalSymbol DecimalSymbolFromSetting(std::string_view setting) {
    if (CountUtf8(setting) != std::size_t{1})
        return ".";
    return DecimalSymbol(setting);
}

std::optional<long double> ParseNumber(std::string_view text, std::string_view decimalSymbol) {
    if (long double quick; QuickNumber(text, decimalSymbol, quick))
        return quick;

    std::size_t pos = 0;
    const auto skipSpaces = [&] {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
    };

    skipSpaces();

    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    std::string digits; // integer and fraction digits together: the whole number N
    bool tookMantissa = false;
    while (pos < text.size() && IsDigit(text[pos])) {
        digits.push_back(text[pos++]);
        tookMantissa = true;
    }

    long long fractionDigits = 0;
    if (!decimalSymbol.empty() && text.substr(pos, decimalSymbol.size()) == decimalSymbol) {
        pos += decimalSymbol.size();
        tookMantissa = true;
        while (pos < text.size() && IsDigit(text[pos])) {
            digits.push_back(text[pos++]);
            ++fractionDigits;
        }
    }
    if (!tookMantissa)
        return std::nullopt;

    long long exponent = 0;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool exponentNegative = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            exponentNegative = text[pos] == '-';
            ++pos;
        }
        // Digits are taken only while the exponent so far is below 500, so 4999 is the
        // largest exponent that can be read and a fifth digit is left over.
        while (pos < text.size() && IsDigit(text[pos]) && exponent < 500) {
            exponent = exponent * 10 + (text[pos++] - '0');
        }
        if (exponentNegative)
            exponent = -exponent;
    }

    skipSpaces();
    if (pos != text.size())
        return std::nullopt;

    if (digits.empty())
        digits.push_back('0'); // a lone decimal symbol is zero

    // The whole number N on its own must lie within the extended range. Fewer than 4933
    // significant digits stay below 10^4932, inside the range, so only longer ones are tried.
    constexpr std::size_t digitsAlwaysInRange = 4932;
    const std::size_t firstSignificant = std::min(digits.find_first_not_of('0'), digits.size());
    const std::size_t significantDigits = digits.size() - firstSignificant;
    if (significantDigits > digitsAlwaysInRange && !ConvertCanonical(digits))
        return std::nullopt;

    if (const auto exact = ConvertExactOperands(std::string_view(digits).substr(firstSignificant),
                                                exponent - fractionDigits))
        return negative ? -*exact : *exact;

    std::string canonical;
    canonical.reserve(digits.size() + 24);
    if (negative)
        canonical.push_back('-');
    canonical += digits;
    canonical += 'e';
    canonical += std::to_string(exponent - fractionDigits);
    return ConvertCanonical(canonical);
}

} // namespace rotekar
