/*
 * Finds why a table is singular, starting with zero columns and zero rows, which are reported
 * together. Only without either does the separation decide between dependence and numbers out of
 * range.
 */
#include "singular_table.h"

namespace rotekar::advice {

SingularTable ExplainSingularTable(const InfluenceTable& table, const PlaneSeparation& separation) {
    SingularTable s;
    for (int i = 0; i < PlaneCount; ++i) {
        bool zero = true;
        for (int d = 0; d < PlaneCount; ++d)
            zero = zero && table.T[d][i].magnitude == 0.0;
        // Column 0 belongs to run 2, since run 1 is the reference.
        if (zero)
            s.unchangedRuns.push_back(i + 2);
    }
    for (int d = 0; d < PlaneCount; ++d) {
        bool zero = true;
        for (int i = 0; i < PlaneCount; ++i)
            zero = zero && table.T[d][i].magnitude == 0.0;
        if (zero)
            s.unchangedPlanes.push_back(d + 1);
    }
    if (!s.unchangedRuns.empty() || !s.unchangedPlanes.empty())
        return s;
    if (!separation.dependent) {
        s.outOfRange = true;
        return s;
    }
    // Entries count from 1, so entry 1 means run 2, while planes need no shift.
    for (const int column : DominantEntries(separation.runShares))
        s.dependentRuns.push_back(column + 1);
    s.dependentPlanes = DominantEntries(separation.planeShares);
    return s;
}

} // namespace rotekar::advice
