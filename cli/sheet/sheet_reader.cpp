#include "sheet/sheet_reader.h"

#include <vector>

#include "decimal_number.h"
#include "io/input_limits.h"

namespace rotekar::cli {

namespace {

constexpr int FieldsPerLine = 2 * PlaneCount;
constexpr char FieldSeparator = ';';

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t end = line.find(FieldSeparator);
        fields.push_back(line.substr(0, end));
        if (end == std::string_view::npos)
            return fields;
        line.remove_prefix(end + 1);
    }
}

// Columns go Vo1;Fo1;Vo2;Fo2;Vo3;Fo3: the plane by pairs, the amplitude first.
int PositionOf(int column, int run) {
    return ReadingIndex(column % 2 == 0 ? ReadingKind::Amplitude : ReadingKind::Phase,
                        column / 2 + 1, run);
}

bool HasNumber(const ReadingTexts& readings, int run, std::string_view decimalSymbol) {
    for (int column = 0; column < FieldsPerLine; ++column) {
        if (ParseNumber(readings[PositionOf(column, run)], decimalSymbol))
            return true;
    }
    return false;
}

SheetError FieldCountError(long long line, std::size_t found) {
    return {line, "expected " + std::to_string(FieldsPerLine) + " fields separated by ';', found " +
                      std::to_string(found)};
}

} // namespace

std::variant<ReadingTexts, SheetError, ReadFailure> ReadSheet(LineReader& lines,
                                                              std::string_view decimalSymbol) {
    const std::string sheetShape =
        "a sheet has " + std::to_string(RunCount) + " lines, one per run";
    ReadingTexts readings;
    int runs = 0;
    long long firstEmpty = 0; // an empty line that is not yet known to be at the end

    while (true) {
        const NextLine next = lines.Next();
        if (std::holds_alternative<EndOfInput>(next))
            break;
        if (const auto* failure = std::get_if<ReadFailure>(&next))
            return *failure;
        if (const auto* tooLong = std::get_if<LineTooLong>(&next)) {
            return SheetError{tooLong->number,
                              "longer than the limit of " + std::to_string(LineLimit) + " bytes"};
        }
        const Line& line = std::get<Line>(next);
        if (line.text.empty()) {
            if (firstEmpty == 0)
                firstEmpty = line.number;
            continue;
        }
        if (runs == RunCount) {
            // A first line without a single number is a header, the usual cause of a fifth
            // line; name it rather than the innocent last run.
            if (firstEmpty == 0 && line.number == RunCount + 1 &&
                !HasNumber(readings, 1, decimalSymbol))
                return SheetError{1, "a header line: " + sheetShape + " and no header"};
            return SheetError{line.number, "unexpected: " + sheetShape + "; found a fifth"};
        }
        if (firstEmpty != 0)
            return FieldCountError(firstEmpty, 1);
        const std::vector<std::string_view> texts = SplitFields(line.text);
        if (texts.size() != FieldsPerLine)
            return FieldCountError(line.number, texts.size());
        ++runs;
        for (int column = 0; column < FieldsPerLine; ++column)
            readings[PositionOf(column, runs)] = std::string(texts[column]);
    }
    if (runs < RunCount) {
        return SheetError{runs + 1, "missing: " + sheetShape + "; found " + std::to_string(runs)};
    }
    return readings;
}

} // namespace rotekar::cli
