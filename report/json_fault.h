// Where a request spread over lines goes wrong, so that a message can name the line and the
// column: the JSON reader says what is wrong, but not where.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rotekar::report {

struct TextPosition {
    std::size_t line = 1;   // counted from 1, after each "\n"
    std::size_t column = 1; // characters from 1; a byte that is not UTF-8 counts as one
};

// The offset of the first byte at which `text` stops being one JSON value (RFC 8259) whose
// objects and arrays nest at most `depthLimit` deep, or none when it is one. As the reader
// checks, the bytes are checked to be UTF-8 first, the grammar after; a number beyond the
// double range is a fault at its first digit, a string left open one at the end of the text.
std::optional<std::size_t> JsonFaultOffset(std::string_view text, std::size_t depthLimit);

// `offset` at most the text's size (the end of the text is a position too).
TextPosition PositionAt(std::string_view text, std::size_t offset);

// The reader's message on a request that does not read, with "line L, column C: " before it
// when the request is spread over lines and the fault is found; as it is otherwise, so that
// a request on one line gets rotekar-calc's answer word for word.
std::string WithFaultPosition(std::string_view text, const std::string& message,
                              std::size_t depthLimit);

} // namespace rotekar::report
