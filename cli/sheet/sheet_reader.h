// A sheet as text: four lines, one per run, each with the six field texts of that run
// separated by ';' in the order Vo1;Fo1;Vo2;Fo2;Vo3;Fo3.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "io/line_reader.h"
#include "reading_position.h"

namespace rotekar::cli {

struct SheetError {
    long long line = 0;  // 1-based line the problem is about
    std::string message; // without the program name and line number
};

// Reads the 24 reading texts, in pass order, line by line, and stops at the first line that
// shows the input is not a sheet, so that a huge or endless input costs no more than one
// line. Each text is kept exactly as typed; only the line terminator "\n" and one "\r"
// before it are removed, and empty lines after the last run at the end are ignored. The
// decimal symbol only tells a header line from a run in the message about a fifth line.
std::variant<ReadingTexts, SheetError, ReadFailure> ReadSheet(LineReader& lines,
                                                              std::string_view decimalSymbol);

} // namespace rotekar::cli
