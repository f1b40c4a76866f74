// Why the main determinant came out zero: which trial run or which plane made the table
// singular, or that only the size of the numbers did.
#pragma once

#include <vector>

#include "influence.h"
#include "plane_separation.h"

namespace rotekar::advice {

struct SingularTable {
    std::vector<int> unchangedRuns;   // 2-4: the trial run changed no plane (a zero column)
    std::vector<int> unchangedPlanes; // 1-3: the plane read the same in every run (a zero row)
    // Without a zero column or row, when the equilibrated table is singular too: the
    // dominant entries of its singular vectors of σ_min, the trial runs (2-4) and the planes
    // (1-3) that are dependent.
    std::vector<int> dependentRuns;
    std::vector<int> dependentPlanes;
    // The equilibrated table is regular: the determinant's products left the double range
    // (readings of 1e-160, say), the runs are not dependent. Other units would do.
    bool outOfRange = false;
};

SingularTable ExplainSingularTable(const InfluenceTable& table, const PlaneSeparation& separation);

} // namespace rotekar::advice
