#include "reading_sheet.h"

#include <optional>

#include "extended.h"

namespace rotekar {

namespace {

// π/180 held at extended precision: the typed degrees are converted before rounding.
constexpr long double RadiansPerDegree = 0.017453292519943295769L;

} // namespace

const std::array<ReadingField, ReadingCount> ReadingFields{{
    {"EditV10", ReadingKind::Amplitude, 1, 1, "7,2", "Неверно задан Vo1, пуск 1"},
    {"EditF10", ReadingKind::Phase, 1, 1, "238", "Неверно задан Fo1, пуск 1"},
    {"EditV11", ReadingKind::Amplitude, 1, 2, "4,9", "Неверно задан Vo1, пуск 2"},
    {"EditF11", ReadingKind::Phase, 1, 2, "114", "Неверно задан Fo1, пуск 2"},
    {"EditV12", ReadingKind::Amplitude, 1, 3, "4,0", "Неверно задан Vo1, пуск 3"},
    {"EditF12", ReadingKind::Phase, 1, 3, "79", "Неверно задан Fo1, пуск 3"},
    {"EditV13", ReadingKind::Amplitude, 1, 4, "8,2", "Неверно задан Vo1, пуск 4"},
    {"EditF13", ReadingKind::Phase, 1, 4, "123", "Неверно задан Fo1, пуск 4"},
    {"EditV20", ReadingKind::Amplitude, 2, 1, "13,5", "Неверно задан Vo2, пуск 1"},
    {"EditF20", ReadingKind::Phase, 2, 1, "296", "Неверно задан Fo2, пуск 1"},
    {"EditV21", ReadingKind::Amplitude, 2, 2, "9,2", "Неверно задан Vo2, пуск 2"},
    {"EditF21", ReadingKind::Phase, 2, 2, "347", "Неверно задан Fo2, пуск 2"},
    {"EditV22", ReadingKind::Amplitude, 2, 3, "12,0", "Неверно задан Vo2, пуск 3"},
    {"EditF22", ReadingKind::Phase, 2, 3, "292", "Неверно задан Fo2, пуск 3"},
    {"EditV23", ReadingKind::Amplitude, 2, 4, "9,7", "Неверно задан Vo2, пуск 4"},
    {"EditF23", ReadingKind::Phase, 2, 4, "231", "Неверно задан Fo2, пуск 4"},
    {"EditV30", ReadingKind::Amplitude, 3, 1, "3,5", "Неверно задан Vo3, пуск 1"},
    {"EditF30", ReadingKind::Phase, 3, 1, "128", "Неверно задан Fo3, пуск 1"},
    {"EditV31", ReadingKind::Amplitude, 3, 2, "2,7", "Неверно задан Vo3, пуск 2"},
    {"EditF31", ReadingKind::Phase, 3, 2, "251", "Неверно задан Fo3, пуск 2"},
    {"EditV32", ReadingKind::Amplitude, 3, 3, "6,3", "Неверно задан Vo3, пуск 3"},
    {"EditF32", ReadingKind::Phase, 3, 3, "396", "Неверно задан Fo3, пуск 3"},
    {"EditV33", ReadingKind::Amplitude, 3, 4, "9,5", "Неверно задан Vo3, пуск 4"},
    {"EditF33", ReadingKind::Phase, 3, 4, "43", "Неверно задан Fo3, пуск 4"},
}};

std::string NegativeReadingMessage(const ReadingField& field) {
    return std::string(field.unreadableText) + " !!!";
}

bool ParseReadings(ReadingSheet& sheet, const FieldTextSource& fieldText,
                   const WarningSink& showWarning, std::string_view decimalSymbol) {
    bool allValid = true;
    for (const ReadingField& field : ReadingFields) {
        const std::optional<long double> number = ParseNumber(fieldText(field.name), decimalSymbol);

        std::optional<double> stored;
        if (number) {
            stored = field.kind == ReadingKind::Amplitude
                         ? RoundToDouble(*number)
                         : RoundToDouble(*number * RadiansPerDegree);
        }
        if (!stored) {
            showWarning(std::string(field.unreadableText));
            allValid = false;
            continue;
        }

        const int run = field.run - 1;
        const int plane = field.plane - 1;
        (field.kind == ReadingKind::Amplitude ? sheet.Amplitude : sheet.Phase)[run][plane] =
            *stored;

        if (*stored < 0.0) { // -0 is not below zero and passes
            showWarning(NegativeReadingMessage(field));
            allValid = false;
        }
    }
    return allValid;
}

} // namespace rotekar
