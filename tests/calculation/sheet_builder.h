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
