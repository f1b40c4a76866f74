#include "result_format.h"

#include <charconv>
#include <cmath>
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

} // namespace

std::string FormatFixedTwo(double value, std::string_view decimalSymbol) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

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
