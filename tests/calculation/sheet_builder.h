// Reading texts for the reading pass, starting from the calculator window's defaults.
#pragma once

#include <string>
#include <vector>

#include "reading_sheet.h"
#include "texts.h"

namespace rotekar::sheets {

// The position of the amplitude and of the phase of a plane (1-3) in a run (1-4).
constexpr int Vo(int plane, int run) {
    return ReadingIndex(ReadingKind::Amplitude, plane, run);
}
constexpr int Fo(int plane, int run) {
    return ReadingIndex(ReadingKind::Phase, plane, run);
}

struct SheetTexts {
    ReadingTexts texts;

    static SheetTexts Defaults() {
        SheetTexts sheet;
        for (int position = 0; position < ReadingCount; ++position)
            sheet.texts[position] = std::string(DefaultReadingTexts[position]);
        return sheet;
    }
    static SheetTexts AllSame(const std::string& text) {
        SheetTexts sheet;
        sheet.texts.fill(text);
        return sheet;
    }
    SheetTexts& Set(int position, const std::string& text) {
        texts.at(position) = text;
        return *this;
    }
};

// Run 2 with the readings of run 1: a column of zeros in the influence table.
inline SheetTexts RunTwoEqualToRunOne() {
    return SheetTexts::Defaults()
        .Set(Vo(1, 2), "7,2")
        .Set(Fo(1, 2), "238")
        .Set(Vo(2, 2), "13,5")
        .Set(Fo(2, 2), "296")
        .Set(Vo(3, 2), "3,5")
        .Set(Fo(3, 2), "128");
}

// Every amplitude 10^200 times its default: the products of three influence magnitudes
// leave the double range.
inline SheetTexts HugeAmplitudes() {
    SheetTexts sheet = SheetTexts::Defaults();
    for (int position = 0; position < ReadingCount; position += 2)
        sheet.Set(position, std::string(DefaultReadingTexts[position]) + "E200");
    return sheet;
}

// Run 2, plane 1 differs from run 1 by half the snap limit: that influence has a magnitude
// but no direction of its own, so it keeps the angle of the previous calculation.
inline SheetTexts TinyChangeInPlaneOne() {
    return SheetTexts::Defaults()
        .Set(Vo(1, 1), "7,2")
        .Set(Fo(1, 1), "0")
        .Set(Vo(1, 2), "7,20005")
        .Set(Fo(1, 2), "0")
        .Set(Vo(1, 3), "1")
        .Set(Fo(1, 3), "90")
        .Set(Vo(1, 4), "2")
        .Set(Fo(1, 4), "45");
}

// Runs the reading pass and collects its messages.
struct PassResult {
    bool go = false;
    std::vector<std::string> messages;
    ReadingSheet sheet;
};

inline PassResult RunPass(const SheetTexts& fields, std::string_view decimalSymbol) {
    PassResult result;
    result.messages = ParseReadings(result.sheet, fields.texts, decimalSymbol);
    result.go = result.messages.empty();
    return result;
}

} // namespace rotekar::sheets
