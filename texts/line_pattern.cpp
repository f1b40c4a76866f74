/*
 * Builds the line in one left-to-right pass over the pattern.
 */
#include "texts/line_pattern.h"

namespace rotekar::cli {

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string line;
    line.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // For '0' or the '\0' at the pattern's end the subtraction wraps to a huge index; the
        // digit test keeps it from being used.
        const auto index = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            line += *(values.begin() + index);
            ++i;
        } else {
            line += pattern[i];
        }
    }
    return line;
}

} // namespace rotekar::cli
