// The JSON Lines interface names each reading after the calculator window's field that
// holds it; these documented names are kept stable for scripts, and this table is the one
// place that maps them to reading positions.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "reading_position.h"

namespace rotekar::cli {

// In pass order.
inline constexpr std::array<std::string_view, ReadingCount> JsonFieldNames{
    "EditV10", "EditF10", "EditV11", "EditF11", "EditV12", "EditF12", "EditV13", "EditF13",
    "EditV20", "EditF20", "EditV21", "EditF21", "EditV22", "EditF22", "EditV23", "EditF23",
    "EditV30", "EditF30", "EditV31", "EditF31", "EditV32", "EditF32", "EditV33", "EditF33",
};

// The names of the six results in result order.
inline constexpr std::array<std::string_view, ResultCount> JsonResultNames{
    "LabelM1", "LabelM2", "LabelM3", "LabelF1", "LabelF2", "LabelF3"};

// The names are "EditV" or "EditF", the plane 1-3 and the run 0-3, so the position follows
// from the last three characters and the table only confirms it: a batch looks up 24 names
// a line, and a search through the table cost as much as parsing the line.
inline std::optional<int> JsonFieldPosition(std::string_view name) {
    if (name.size() != JsonFieldNames[0].size())
        return std::nullopt;
    const ReadingKind kind = name[4] == 'F' ? ReadingKind::Phase : ReadingKind::Amplitude;
    const int plane = name[5] - '0';
    const int run = name[6] - '0' + 1; // the names count the runs from 0
    if (plane < 1 || plane > PlaneCount || run < 1 || run > RunCount)
        return std::nullopt;
    const int position = ReadingIndex(kind, plane, run);
    if (JsonFieldNames[position] != name)
        return std::nullopt;
    return position;
}

} // namespace rotekar::cli
