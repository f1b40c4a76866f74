// Percentiles of a sample, and the spread of angles taken on the circle.
#pragma once

#include <cstddef>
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

// Ranks `first` to `last` (0-based, ascending) of a sample.
struct RankRange {
    std::size_t first = 0;
    std::size_t last = 0;
};

// The ranks Percentile reads for every percentile from `low` to `high` (0-100) of n numbers.
RankRange PercentileRanks(std::size_t n, double low, double high);

// Puts every number whose rank lies in one of `ranges` at its place in ascending order, and
// every other one on its side of each range, in no order: enough for Percentile within the
// ranges. The numbers are grouped by the leading bits of their distance from the smallest
// (one pass to count, one to place), and only the groups a range reaches are sorted.
void SortRanks(std::span<double> sample, std::span<const RankRange> ranges);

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
