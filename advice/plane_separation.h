// Do the three planes separate? The 2-norm condition number of the influence table, and
// the first-order bound it puts on the correction for readings within the accuracy.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "advice_settings.h"
#include "influence.h"
#include "reading_sheet.h"

namespace rotekar::advice {

// An entry of a singular vector counts as part of the weak combination when its magnitude
// is at least this share of the vector's largest entry.
inline constexpr double DominantShareOfLargest = 0.5;

struct PlaneSeparation {
    std::array<double, PlaneCount> singularValues{}; // largest first
    // σ_max / σ_min; none when σ_min is 0 or the job found the determinant to be zero.
    std::optional<double> conditionNumber;
    // ε: the largest |δV| / |V| of one reading within the accuracy,
    // |(1 + A) e^(iB) − 1|.
    double readingError = 0.0;
    // ‖δT‖₂ / ‖T‖₂ at most ε·‖E‖_F / σ_max, where E(d, i) = |V(i+1, d)| + |V(1, d)| bounds
    // |δT(d, i)| / ε; none when the table is 0.
    std::optional<double> tableError;
    // ‖δb‖₂ / ‖b‖₂ at most ε (b = −V(1)).
    double runOneError = 0.0;
    // ‖δW‖₂ / ‖W‖₂ ≲ κ·(tableError + runOneError), to first order in the errors (the
    // rigorous bound divides this by 1 − κ·tableError).
    std::optional<double> firstOrderBound;
    // The largest table error allowed by the accuracy reaches σ_min: some readings within
    // the accuracy may give a singular table, and the first-order bound then proves nothing.
    bool singularityNotExcluded = false;
    // |entries| of the singular vectors of σ_min: the right one over the trial runs 2-4
    // (their columns), the left one over the planes 1-3 (the rows).
    std::array<double, PlaneCount> runShares{};
    std::array<double, PlaneCount> planeShares{};
};

double ReadingRelativeError(const Accuracy& accuracy);

PlaneSeparation JudgeSeparation(const InfluenceTable& table, const ReadingSheet& sheet,
                                const Accuracy& accuracy);

// The 1-based indices of the dominant entries (see DominantShareOfLargest).
std::vector<int> DominantEntries(const std::array<double, PlaneCount>& shares);

} // namespace rotekar::advice
