#include "reading_sheet.h"

#include <optional>

#include "extended.h"
#include "texts.h"

namespace rotekar {

namespace {

// π/180 held at extended precision: the typed degrees are converted before rounding.
constexpr long double RadiansPerDegree = 0.017453292519943295769L;

} // namespace

std::vector<std::string> ParseReadings(ReadingSheet& sheet, const ReadingTexts& texts,
                                       std::string_view decimalSymbol) {
    std::vector<std::string> messages;
    for (int position = 0; position < ReadingCount; ++position) {
        const ReadingPosition reading = ReadingAt(position);
        const bool isAmplitude = reading.kind == ReadingKind::Amplitude;
        const std::optional<long double> number = ParseNumber(texts[position], decimalSymbol);

        std::optional<double> stored;
        if (number)
            stored =
                isAmplitude ? RoundToDouble(*number) : RoundToDouble(*number * RadiansPerDegree);
        if (!stored) {
            messages.push_back(UnreadableReadingMessage(position));
            continue;
        }

        (isAmplitude ? sheet.Amplitude : sheet.Phase)[reading.run - 1][reading.plane - 1] = *stored;
        if (*stored < 0.0) // -0 is not below zero and passes
            messages.push_back(NegativeReadingMessage(position));
    }
    return messages;
}

} // namespace rotekar
