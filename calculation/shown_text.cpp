#include "shown_text.h"

#include <cstdio>

#include "utf8.h"

namespace rotekar {

namespace {

void AppendEscape(std::string& out, const char* format, unsigned value) {
    char escape[12];
    std::snprintf(escape, sizeof escape, format, value);
    out += escape;
}

} // namespace

std::string ShownText(std::string_view text, std::size_t limit) {
    bool cut = false;
    if (text.size() > limit) {
        std::size_t end = limit;
        // Back off continuation bytes so that no character is cut in two (at most three:
        // further back they are stray bytes, each shown on its own).
        while (end > 0 && limit - end < 3 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        text = text.substr(0, end);
        cut = true;
    }
    std::string out;
    out.reserve(text.size() + 3);
    while (!text.empty()) {
        const auto decoded = DecodeUtf8(text);
        if (!decoded) {
            AppendEscape(out, "\\x%02x", static_cast<unsigned char>(text.front()));
            text.remove_prefix(1);
            continue;
        }
        if (IsHiddenCharacter(decoded->value))
            AppendEscape(out, decoded->value > 0xFFFF ? "\\U%08x" : "\\u%04x", decoded->value);
        else
            out.append(text.substr(0, decoded->length));
        text.remove_prefix(decoded->length);
    }
    if (cut)
        out += "…";
    return out;
}

} // namespace rotekar
