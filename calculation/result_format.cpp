#include "result_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace rotekar {

namespace {

constexpr int SignificantDigits = 18;
constexpr int ExponentFormDigits = 15;

// The value's exact decimal expansion rounded to 18 significant digits:
// value = ±d0.d1…d17 × 10^exponent.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

DecimalDigits ToDecimalDigits(double value) {
    // to_chars gives the exact expansion rounded as printf's %.17e would, without printf's
    // multiprecision cost.
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text - 1, value,
                                       std::chars_format::scientific, SignificantDigits - 1);
    *written.ptr = '\0';
    DecimalDigits result;
    const char* p = text;
    if (*p == '-') {
        result.negative = true;
        ++p;
    }
    for (; *p != 'e'; ++p) {
        if (*p != '.')
            result.digits.push_back(*p);
    }
    result.exponent = std::atoi(p + 1);
    return result;
}

// Adds one unit in the last place of a digit string; true when the carry ran out of the
// front (all nines), in which case the string is now "1000…" of one more digit.
bool IncrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

// Keeps the first `kept` digits, rounding half away from zero on the first dropped one.
std::string RoundHalfAwayFromZero(const std::string& digits, int kept) {
    if (kept < 0)
        return "0";
    std::string head = kept >= static_cast<int>(digits.size())
                           ? digits + std::string(kept - digits.size(), '0')
                           : digits.substr(0, kept);
    if (kept < static_cast<int>(digits.size()) && digits[kept] >= '5') {
        if (head.empty())
            head = "0";
        IncrementDigits(head);
    }
    if (head.empty())
        head = "0";
    return head;
}

std::string StripLeadingZeros(const std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

std::string ExponentForm(const DecimalDigits& decimal, std::string_view decimalSymbol) {
    std::string digits = decimal.digits.substr(0, ExponentFormDigits);
    int exponent = decimal.exponent;
    if (decimal.digits[ExponentFormDigits] >= '5' && IncrementDigits(digits)) {
        digits.pop_back();
        ++exponent;
    }
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string text = decimal.negative ? "-" : "";
    text += digits[0];
    if (digits.size() > 1) {
        text += decimalSymbol;
        text.append(digits, 1);
    }
    text += 'E';
    text += std::to_string(exponent);
    return text;
}

// Values below this are written by QuickFixedTwo when they are not too near a half
// hundredth: their hundredths fit 64 bits with room to spare.
constexpr double QuickLimit = 1e15;

// The same text from the value's binary form, without its decimal expansion: |value| =
// M·2^−s exactly (M < 2^53), so its hundredths are 100·M / 2^s, a whole number q and a
// fraction f that 64-bit integers hold exactly. Rounding to 18 significant digits first moves
// the value by at most half a unit in its 18th digit, 5·10^−16·|value| hundredths, and never
// past a whole hundredth (which has at most 17 digits); so unless f lies within that much of
// one half, the result is q, or q + 1 when f > 1/2, as the rule of two roundings gives. False
// (and nothing written) for a value this cannot settle.
bool QuickFixedTwo(double value, std::string_view decimalSymbol, std::string& text) {
    const double magnitude = std::fabs(value);
    if (!(magnitude < QuickLimit))
        return false;
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int exponentField = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // |value| = mantissa·2^−shift; zero and subnormal numbers have no hidden bit.
    const std::uint64_t mantissa =
        exponentField == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    const int shift = 1075 - std::max(exponentField, 1);
    std::uint64_t hundredths = 0;
    if (shift < 64) {
        const std::uint64_t scaled = 100 * mantissa; // below 2^60
        hundredths = scaled >> shift;
        const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
        const double f = static_cast<double>(remainder) *
                         std::bit_cast<double>(static_cast<std::uint64_t>(1023 - shift) << 52);
        // The 18-digit rounding's reach, twice over, and the rounding of f.
        const double margin = 1e-15 * magnitude + 0x1p-40;
        if (std::fabs(f - 0.5) <= margin)
            return false;
        if (f > 0.5)
            ++hundredths;
    }
    // shift ≥ 64: |value| < 2^-11, its hundredths below 1/16: 0.
    // Written into a buffer first: the text is then made in one piece (and most fit the
    // string's own storage, without an allocation).
    char buffer[64];
    char* end = buffer;
    if (value < 0.0 && hundredths != 0)
        *end++ = '-';
    end = std::to_chars(end, buffer + 24, hundredths / 100).ptr;
    if (decimalSymbol.size() > sizeof buffer - 27)
        return false;
    end = std::copy(decimalSymbol.begin(), decimalSymbol.end(), end);
    const auto cents = static_cast<int>(hundredths % 100);
    *end++ = static_cast<char>('0' + cents / 10);
    *end++ = static_cast<char>('0' + cents % 10);
    text.assign(buffer, end);
    return true;
}

} // namespace

std::string FormatFixedTwo(double value, std::string_view decimalSymbol) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (std::string quick; QuickFixedTwo(value, decimalSymbol, quick))
        return quick;

    const DecimalDigits decimal = ToDecimalDigits(value);
    // The value in hundredths, as a whole number of decimal digits.
    const std::string hundredths =
        StripLeadingZeros(RoundHalfAwayFromZero(decimal.digits, decimal.exponent + 1 + 2));

    // 10^18 and more: 10^20 hundredths has 21 digits.
    if (hundredths.size() >= 21)
        return ExponentForm(decimal, decimalSymbol);

    const std::string padded =
        hundredths.size() < 3 ? std::string(3 - hundredths.size(), '0') + hundredths : hundredths;
    std::string text = decimal.negative && hundredths != "0" ? "-" : "";
    text.append(padded, 0, padded.size() - 2);
    text += decimalSymbol;
    text.append(padded, padded.size() - 2, 2);
    return text;
}

} // namespace rotekar
