// The 24 readings of a balancing job and the reading pass that validates them.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "decimal_number.h"

namespace rotekar {

constexpr int RunCount = 4;
constexpr int PlaneCount = 3;
constexpr int ReadingCount = 2 * RunCount * PlaneCount;

// Indexed [run 0-3][plane 0-2]: run 1 is stored at index 0.
struct ReadingSheet {
    std::array<std::array<double, PlaneCount>, RunCount> Amplitude{};
    std::array<std::array<double, PlaneCount>, RunCount> Phase{}; // radians
};

enum class ReadingKind { Amplitude, Phase };

struct ReadingField {
    std::string_view name; // the calculator window's field, e.g. "EditV21"
    ReadingKind kind;
    int plane;                       // 1-3
    int run;                         // 1-4
    std::string_view defaultText;    // what the field holds when the window is created
    std::string_view unreadableText; // the message for a text that is not a usable number
};

// The readings in the order of the pass: plane by plane, run by run, amplitude first.
extern const std::array<ReadingField, ReadingCount> ReadingFields;

// The message for a reading whose value is negative.
std::string NegativeReadingMessage(const ReadingField& field);

using FieldTextSource = std::function<std::string(std::string_view fieldName)>;
using WarningSink = std::function<void(const std::string& text)>;

// Reads all 24 fields in pass order into the sheet, calling showWarning once per refused
// reading (it returns when the user has dismissed the message). Never stops early.
// Returns true (go) when every reading was accepted.
bool ParseReadings(ReadingSheet& sheet, const FieldTextSource& fieldText,
                   const WarningSink& showWarning, std::string_view decimalSymbol);

} // namespace rotekar
