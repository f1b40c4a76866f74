// A sheet as text: four lines, one per run, each with the six field texts of that run
// separated by ';' in the order Vo1;Fo1;Vo2;Fo2;Vo3;Fo3.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "reading_position.h"

namespace rotekar::cli {

struct SheetError {
    int line = 0;        // 1-based line the problem is about
    std::string message; // without the program name and line number
};

// Splits the text into the 24 reading texts, in pass order. Each text is kept exactly as typed;
// only the line terminator "\n" and one "\r" before it are removed, and empty lines after the last
// run at the end of the text are ignored.
std::variant<ReadingTexts, SheetError> ReadSheet(std::string_view text);

} // namespace rotekar::cli
