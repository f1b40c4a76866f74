// Percentiles of a sample, and the spread of angles taken on the circle.
#pragma once

#include <vector>

namespace rotekar::advice {

// The p-th percentile (0-100) of a non-empty sample sorted ascending, interpolated
// linearly between neighbouring order statistics: position (n − 1)·p / 100.
double Percentile(const std::vector<double>& sorted, double p);

// Puts the smallest and the largest `endPercent` of the sample (and one more each way) in
// ascending order at their places, the middle in any order: enough for Percentile at
// p ≤ endPercent and p ≥ 100 − endPercent, at the cost of two partitions instead of a sort.
void SortEnds(std::vector<double>& sample, double endPercent);

// The shortest arc of the circle that holds at least `sharePercent` of the angles, from
// `from` counter to `to` in the sense of increasing angle; both ends in degrees 0 to <360,
// and `to` < `from` when the arc passes 0. halfWidth is half its length.
struct AngleArc {
    double from = 0.0;
    double to = 0.0;
    double halfWidth = 0.0;
};

// `angles` in degrees, any range; not empty.
AngleArc ShortestArc(std::vector<double> angles, int sharePercent);

} // namespace rotekar::advice
