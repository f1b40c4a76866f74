// The 24 readings of a balancing job and the reading pass that validates them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "decimal_number.h"
#include "reading_position.h"

namespace rotekar {

// Indexed [run 0-3][plane 0-2]: run 1 is stored at index 0.
struct ReadingSheet {
    std::array<std::array<double, PlaneCount>, RunCount> Amplitude{};
    std::array<std::array<double, PlaneCount>, RunCount> Phase{}; // radians
};

// Reads the 24 texts in pass order into the sheet and returns one message per refused
// reading, in pass order; an empty list means go. Never stops early: a reading that was
// accepted is stored even when others were refused.
std::vector<std::string> ParseReadings(ReadingSheet& sheet, const ReadingTexts& texts,
                                       std::string_view decimalSymbol);

} // namespace rotekar
