// Percentiles of a sample, and the spread of angles taken on the circle.
#pragma once

#include <span>
#include <vector>

namespace rotekar::advice {

// The p-th percentile (0-100) of a non-empty sample sorted ascending, interpolated
// linearly between neighbouring order statistics: position (n − 1)·p / 100.
double Percentile(const std::vector<double>& sorted, double p);

// Sorts a sample of numbers (no NaN) ascending, as std::sort does, by a radix sort of their
// bits. On draws this costs a fraction of std::sort, whose comparisons' outcomes a processor
// cannot guess.
void SortAscending(std::span<double> sample);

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
// The same on angles it may bring into range and reorder, without a copy.
AngleArc ShortestArcInPlace(std::span<double> angles, int sharePercent);

} // namespace rotekar::advice
