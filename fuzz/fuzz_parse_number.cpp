// libFuzzer target for the text-to-number rule. The first byte picks the decimal symbol,
// the rest is the text. Invariants checked on every input:
//  - an accepted value is finite;
//  - a text without '-' never gives a negative value or negative zero;
//  - a text that contains neither of two symbols reads the same under both;
//  - replacing the one symbol in an accepted text by another symbol (absent from the text)
//    gives the same value under that other symbol;
//  - one space added at both ends changes nothing.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "decimal_number.h"

namespace {

constexpr std::string_view Symbols[] = {",", ".", "\xD9\xAB"}; // comma, point, Arabic "٫"
constexpr std::size_t SymbolCount = std::size(Symbols);

bool SameResult(const std::optional<long double>& a, const std::optional<long double>& b) {
    if (a.has_value() != b.has_value())
        return false;
    return !a || (*a == *b && std::signbit(*a) == std::signbit(*b));
}

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view symbol = Symbols[data[0] % SymbolCount];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::optional<long double> value = rotekar::ParseNumber(text, symbol);
    if (value) {
        Check(std::isfinite(*value), "accepted value is finite");
        if (text.find('-') == std::string_view::npos)
            Check(!std::signbit(*value), "no minus sign, no negative value");
    }

    const std::string padded = " " + std::string(text) + " ";
    Check(SameResult(rotekar::ParseNumber(padded, symbol), value), "surrounding spaces");

    const std::size_t at = text.find(symbol);
    for (const std::string_view other : Symbols) {
        if (other == symbol || text.find(other) != std::string_view::npos)
            continue;
        if (at == std::string_view::npos) {
            Check(SameResult(rotekar::ParseNumber(text, other), value), "symbol not in text");
        } else if (value) {
            std::string swapped(text);
            swapped.replace(at, symbol.size(), other);
            Check(SameResult(rotekar::ParseNumber(swapped, other), value), "symbol swapped");
        }
    }
    return 0;
}
