// The one UTF-8 decoder of the program: the decimal symbol, the check of a symbol given on
// the command line or in a request, and the JSON writer all read characters through it.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace rotekar {

struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0; // bytes, 1-4
};

// The character at the start of a non-empty text, or none when the text does not start
// with a well-formed UTF-8 sequence (RFC 3629: no overlong form, no surrogate, nothing above
// U+10FFFF, no sequence cut short).
std::optional<CodePoint> DecodeUtf8(std::string_view text);

// How many characters the text holds, or none when it is not well-formed UTF-8 throughout.
std::optional<std::size_t> CountUtf8(std::string_view text);

// C0 controls, DEL and C1 controls: characters that act on a terminal instead of showing.
constexpr bool IsControlCharacter(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace rotekar
