// Do the three planes separate? Skeel's componentwise condition number of the influence
// table, which no sensor's unit changes, and whether its trial runs are dependent.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "influence.h"

namespace rotekar::advice {

// An entry of a singular vector counts as part of the weak combination when its magnitude
// is at least this share of the vector's largest entry.
inline constexpr double DominantShareOfLargest = 0.5;
// The equilibrated table counts as singular when σ_min ≤ this share of σ_max: a few
// thousand roundings of a double, far below anything a reading can resolve.
inline constexpr double DependenceTolerance = 1e-12;

struct PlaneSeparation {
    // Of T as the readings give it, largest first. These and the 2-norm condition number
    // change with the sensors' units (plane 3 in µm instead of 0.1 mm moves them); they are
    // kept for reference, not for judging.
    std::array<double, PlaneCount> singularValues{};
    std::optional<double> conditionNumber; // σ_max / σ_min; none when σ_min is 0
    // cond(T) = ‖ |T⁻¹|·|T| ‖_∞ (Skeel): the same for D·T with any diagonal D, so a sensor's
    // unit cannot change it. 1 exactly when each trial weight moved one plane only (a
    // diagonal table, up to the order of the planes); none when the table is singular.
    std::optional<double> componentwiseCondition;
    // The equilibrated table (rows, then columns, scaled to largest magnitude 1) has
    // σ_min ≤ DependenceTolerance·σ_max: the trial runs really are dependent.
    bool dependent = false;
    // |entries| of the singular vectors of the equilibrated table's σ_min: the right one
    // over the trial runs 2-4 (their columns), the left one over the planes 1-3 (the rows).
    std::array<double, PlaneCount> runShares{};
    std::array<double, PlaneCount> planeShares{};
};

PlaneSeparation JudgeSeparation(const InfluenceTable& table);

// The 1-based indices of the dominant entries (see DominantShareOfLargest).
std::vector<int> DominantEntries(const std::array<double, PlaneCount>& shares);

} // namespace rotekar::advice
