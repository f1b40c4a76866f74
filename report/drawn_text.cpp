#include "drawn_text.h"

#include "shown_text.h"
#include "utf8.h"

namespace rotekar::report {

namespace {

bool IsLineBreak(char32_t c) {
    return c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == U'\u0085' ||
           c == U'\u2028' || c == U'\u2029';
}

// Past `lineLimit` lines a break becomes a space, a run of them one.
std::string Cleaned(std::string_view text, std::size_t lineLimit) {
    std::string out;
    out.reserve(text.size());
    std::size_t lines = 1;
    bool inBreak = false;
    while (!text.empty()) {
        const auto decoded = DecodeUtf8(text);
        const char32_t c = decoded ? decoded->value : U'\uFFFD';
        const std::size_t length = decoded ? decoded->length : 1;
        if (IsLineBreak(c)) {
            // CR LF is one break.
            const bool crlf = c == U'\r' && text.size() > 1 && text[1] == '\n';
            text.remove_prefix(crlf ? 2 : length);
            if (lines >= lineLimit) {
                if (!inBreak)
                    out += ' ';
                inBreak = true;
            } else {
                out += '\n';
                ++lines;
            }
            continue;
        }
        std::string_view shown = text.substr(0, length);
        if (c == U'\t')
            shown = " ";
        else if (!decoded)
            shown = "\uFFFD";
        else if (IsHiddenCharacter(c))
            shown = {};
        if (!shown.empty()) {
            out.append(shown);
            inBreak = false;
        }
        text.remove_prefix(length);
    }
    return out;
}

} // namespace

std::string OneLineText(std::string_view text) {
    std::string line = Cleaned(text, 1);
    // A break at either end would leave a space there, in a title between two dashes.
    const auto first = line.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

std::string MultiLineText(std::string_view text, std::size_t lineLimit) {
    return Cleaned(text, lineLimit == 0 ? 1 : lineLimit);
}

} // namespace rotekar::report
