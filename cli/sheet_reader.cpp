#include "sheet_reader.h"

#include <vector>

namespace rotekar::cli {

namespace {

constexpr int FieldsPerLine = 2 * PlaneCount;
constexpr char FieldSeparator = ';';

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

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

} // namespace

std::variant<ReadingTexts, SheetError> ReadSheet(std::string_view text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    if (lines.size() < RunCount) {
        return SheetError{static_cast<int>(lines.size()) + 1,
                          "missing: a sheet has " + std::to_string(RunCount) +
                              " lines, one per run; found " + std::to_string(lines.size())};
    }
    if (lines.size() > RunCount) {
        return SheetError{RunCount + 1, "unexpected: a sheet has " + std::to_string(RunCount) +
                                            " lines, one per run; found " +
                                            std::to_string(lines.size())};
    }

    ReadingTexts readings;
    for (int run = 1; run <= RunCount; ++run) {
        const std::vector<std::string_view> texts = SplitFields(lines[run - 1]);
        if (texts.size() != FieldsPerLine) {
            return SheetError{run, "expected " + std::to_string(FieldsPerLine) +
                                       " fields separated by ';', found " +
                                       std::to_string(texts.size())};
        }
        for (int column = 0; column < FieldsPerLine; ++column)
            readings[PositionOf(column, run)] = std::string(texts[column]);
    }
    return readings;
}

} // namespace rotekar::cli
