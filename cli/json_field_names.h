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

inline std::optional<int> JsonFieldPosition(std::string_view name) {
    for (int position = 0; position < ReadingCount; ++position) {
        if (JsonFieldNames[position] == name)
            return position;
    }
    return std::nullopt;
}

} // namespace rotekar::cli
