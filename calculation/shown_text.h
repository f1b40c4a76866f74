// A user's own text (a key, a value, a file name, a job's details) shown back by a program:
// the one rule every message of every program and the report's pages follow. Nothing the
// user typed may act on a terminal, a log or a PDF viewer instead of showing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rotekar {

// Characters that act instead of showing: C0 and C1 controls and DEL (escape sequences, line
// breaks), the line and paragraph separators, the bidirectional marks, embeddings, overrides
// and isolates (they reorder the line around them), and the invisible format characters
// (zero-width spaces and joiners, the word joiner and its kin, the byte-order mark, the
// interlinear annotations, the tags).
constexpr bool IsHiddenCharacter(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == U'\u061C' || c == U'\u180E' ||
           (c >= U'\u200B' && c <= U'\u200F') || (c >= U'\u2028' && c <= U'\u202E') ||
           (c >= U'\u2060' && c <= U'\u206F') || c == U'\uFEFF' ||
           (c >= U'\uFFF9' && c <= U'\uFFFB') || (c >= U'\U000E0000' && c <= U'\U000E007F');
}

inline constexpr std::size_t WholeText = std::string_view::npos;

// The text for a message: at most `limit` of its bytes (cut at a character, then "…"), each
// hidden character written as an escape ("\u001b", "\u202e", "\U000e0041") and each byte
// that is not UTF-8 as "\xff", so that the message stays one plain line that still says
// what was given.
std::string ShownText(std::string_view text, std::size_t limit = WholeText);

} // namespace rotekar
