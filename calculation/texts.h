// Every text the user reads, defined once (UTF-8). Both front ends take their texts from
// here, so a changed message or default changes in one place.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "reading_position.h"

namespace rotekar {

// What the 24 fields hold when the calculator window is created, in pass order. The
// readings are written with a comma, whatever the user's decimal symbol.
inline constexpr std::array<std::string_view, ReadingCount> DefaultReadingTexts{
    "7,2",  "238", "4,9", "114", "4,0",  "79",  "8,2", "123", // plane 1, runs 1-4
    "13,5", "296", "9,2", "347", "12,0", "292", "9,7", "231", // plane 2
    "3,5",  "128", "2,7", "251", "6,3",  "396", "9,5", "43",  // plane 3
};

// The reading's short name as the window's row labels and the messages write it: "Vo2"
// for the amplitude of plane 2, "Fo2" for its phase.
std::string ReadingShortName(ReadingKind kind, int plane);

// "Vo2, пуск 3": the reading at this position, named with its run.
std::string ReadingName(int position);

// "плоск.1": a plane as the column captions and the advice write it.
inline constexpr std::string_view PlaneWord = "плоск.";
std::string PlaneCaption(int plane);

// "Неверно задан Vo2, пуск 3": the reading at this position is not a usable number.
std::string UnreadableReadingMessage(int position);
// The same with " !!!": the reading is negative.
std::string NegativeReadingMessage(int position);
// The same two for a reading named otherwise (a check run's: "Vo1, контрольный пуск").
std::string UnreadableMessage(std::string_view readingName);
std::string NegativeMessage(std::string_view readingName);

inline constexpr std::string_view ZeroDeterminantMessage = "Некорректная масса пробных грузов";
// The platform's error box text for an overflow in the calculation.
inline constexpr std::string_view OverflowMessage = "Floating point overflow.";
// A result label before any calculation, after the clear command, and the angle of a
// plane that needs no weight (its mass is 0,00); also what the clear command writes into
// every field.
inline constexpr std::string_view NoDataText = "н.д.";
inline constexpr std::string_view ManualNotFoundMessage = "Запрашиваемый документ не найден";

// The result captions in result order: the masses of planes 1-3, then their angles.
inline constexpr std::array<std::string_view, ResultCount> ResultCaptions{
    "М1, %", "М2, %", "М3, %", "F1,град.", "F2,град.", "F3,град."};

} // namespace rotekar
