// The reading pass run on a sheet, with its messages collected.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reading_sheet.h"
#include "sheet.h"

namespace rotekar::test {

struct PassResult {
    bool go = false;
    std::vector<std::string> messages;
    ReadingSheet sheet;
};

inline PassResult RunPass(const Sheet& fields, std::string_view decimalSymbol) {
    PassResult result;
    result.messages = ParseReadings(result.sheet, fields.texts, decimalSymbol);
    result.go = result.messages.empty();
    return result;
}

} // namespace rotekar::test
