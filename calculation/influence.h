// The 3 × 3 table of influence coefficients: T(d, i) is the change the trial weight in
// plane i caused in plane d.
#pragma once

#include <array>

#include "polar.h"
#include "reading_sheet.h"

namespace rotekar {

// Indexed [measuring plane 0-2][trial-weight plane 0-2]. One table lives for the whole run
// of the program: an entry whose difference is too small to have a direction keeps the
// angle of the previous calculation.
struct InfluenceTable {
    std::array<std::array<PolarValue, PlaneCount>, PlaneCount> T{};
};

// Recomputes every entry from the sheet, row by row. Returns false when a value beyond the
// double range came up: the update stopped there, earlier entries keep their new values.
[[nodiscard]] bool UpdateInfluenceTable(InfluenceTable& table, const ReadingSheet& sheet);

} // namespace rotekar
