// Field texts for the reading pass, starting from the calculator window's defaults.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "reading_sheet.h"

namespace rotekar::testing {

struct FieldTexts {
    std::map<std::string, std::string, std::less<>> texts;

    static FieldTexts Defaults() {
        FieldTexts sheet;
        for (const ReadingField& field : ReadingFields)
            sheet.texts[std::string(field.name)] = std::string(field.defaultText);
        return sheet;
    }
    static FieldTexts AllSame(const std::string& text) {
        FieldTexts sheet;
        for (const ReadingField& field : ReadingFields)
            sheet.texts[std::string(field.name)] = text;
        return sheet;
    }
    FieldTexts& Set(const std::string& name, const std::string& text) {
        texts.at(name) = text;
        return *this;
    }
    FieldTextSource Source() const {
        return [this](std::string_view name) { return texts.find(name)->second; };
    }
};

// Runs the reading pass and collects its messages.
struct PassResult {
    bool go = false;
    std::vector<std::string> messages;
    ReadingSheet sheet;
};

inline PassResult RunPass(const FieldTexts& fields, std::string_view decimalSymbol) {
    PassResult result;
    result.go = ParseReadings(
        result.sheet, fields.Source(),
        [&](const std::string& text) { result.messages.push_back(text); }, decimalSymbol);
    return result;
}

} // namespace rotekar::testing
