#include "spread_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace rotekar::advice {

double Percentile(const std::vector<double>& sorted, double p) {
    const double position = static_cast<double>(sorted.size() - 1) * p / 100.0;
    const auto below = static_cast<std::size_t>(std::floor(position));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double fraction = position - static_cast<double>(below);
    return sorted[below] + (sorted[above] - sorted[below]) * fraction;
}

void SortEnds(std::vector<double>& sample, double endPercent) {
    const std::size_t n = sample.size();
    const auto end =
        static_cast<std::size_t>(std::ceil(static_cast<double>(n - 1) * endPercent / 100.0)) + 2;
    if (n == 0 || 2 * end >= n) {
        std::sort(sample.begin(), sample.end());
        return;
    }
    const auto low = sample.begin() + static_cast<std::ptrdiff_t>(end);
    std::nth_element(sample.begin(), low, sample.end());
    std::sort(sample.begin(), low);
    const auto high = sample.end() - static_cast<std::ptrdiff_t>(end);
    std::nth_element(low, high, sample.end());
    std::sort(high, sample.end());
}

AngleArc ShortestArc(std::vector<double> angles, int sharePercent) {
    for (double& a : angles) {
        // fmod costs more than the sort's comparisons; most angles are in range already.
        if (a >= 0.0 && a < 360.0)
            continue;
        a = std::fmod(a, 360.0);
        if (a < 0.0)
            a += 360.0;
        if (a >= 360.0) // a tiny negative angle
            a = 0.0;
    }
    std::sort(angles.begin(), angles.end());
    const std::size_t n = angles.size();
    // Whole draws: the smallest count that is at least the share.
    const std::size_t held =
        std::max<std::size_t>(1, (n * static_cast<std::size_t>(sharePercent) + 99) / 100);

    AngleArc best;
    double bestWidth = 361.0;
    for (std::size_t first = 0; first < n; ++first) {
        const std::size_t last = first + held - 1;
        const double end = last < n ? angles[last] : angles[last - n] + 360.0;
        const double width = end - angles[first];
        if (width < bestWidth) {
            bestWidth = width;
            best.from = angles[first];
            best.to = end >= 360.0 ? end - 360.0 : end;
        }
    }
    best.halfWidth = bestWidth / 2.0;
    return best;
}

} // namespace rotekar::advice
