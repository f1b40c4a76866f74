// Why the main determinant came out zero: which trial run or which plane made the table
// singular.
#pragma once

#include <vector>

#include "influence.h"
#include "plane_separation.h"

namespace rotekar::advice {

struct SingularTable {
    std::vector<int> unchangedRuns;   // 2-4: the trial run changed no plane (a zero column)
    std::vector<int> unchangedPlanes; // 1-3: the plane read the same in every run (a zero row)
    // Without a zero column or row: the dominant entries of the singular vectors of the
    // smallest singular value, the trial runs (2-4) and the planes (1-3) that are dependent.
    std::vector<int> dependentRuns;
    std::vector<int> dependentPlanes;
};

SingularTable ExplainSingularTable(const InfluenceTable& table, const PlaneSeparation& separation);

} // namespace rotekar::advice
