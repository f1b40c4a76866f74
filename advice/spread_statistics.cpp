#include "spread_statistics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace rotekar::advice {

double Percentile(const std::vector<double>& sorted, double p) {
    const double position = static_cast<double>(sorted.size() - 1) * p / 100.0;
    const auto below = static_cast<std::size_t>(std::floor(position));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double fraction = position - static_cast<double>(below);
    return sorted[below] + (sorted[above] - sorted[below]) * fraction;
}

namespace {

// Keys whose order as unsigned numbers is the numbers' order: a positive number with its sign
// bit set, a negative one with every bit turned over.
std::uint64_t SortKey(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const std::uint64_t negative = std::uint64_t{0} - (bits >> 63);
    return bits ^ (negative | 0x8000000000000000u);
}

double FromSortKey(std::uint64_t key) {
    const std::uint64_t positive = std::uint64_t{0} - (key >> 63);
    return std::bit_cast<double>(key ^ (~positive | 0x8000000000000000u));
}

constexpr int DigitBits = 11;
constexpr std::size_t Buckets = std::size_t{1} << DigitBits;
constexpr int MostDigits = (64 + DigitBits - 1) / DigitBits;
// Below this size std::sort costs less than the histograms.
constexpr std::size_t SmallSample = 256;

} // namespace

void SortAscending(std::span<double> sample) {
    const std::size_t n = sample.size();
    if (n < SmallSample) {
        std::sort(sample.begin(), sample.end());
        return;
    }
    thread_local std::vector<std::uint64_t> keys;
    thread_local std::vector<std::uint64_t> moved;
    thread_local std::array<std::array<std::uint32_t, Buckets>, MostDigits> counts;
    keys.resize(n);
    moved.resize(n);
    std::uint64_t lowest = ~std::uint64_t{0};
    for (std::size_t i = 0; i < n; ++i) {
        keys[i] = SortKey(sample[i]);
        lowest = std::min(lowest, keys[i]);
    }
    // By the distance from the smallest key: the leading digits of draws are mostly the same
    // and drop out.
    std::uint64_t widest = 0;
    for (std::uint64_t& key : keys) {
        key -= lowest;
        widest |= key;
    }
    const int digits = (static_cast<int>(std::bit_width(widest)) + DigitBits - 1) / DigitBits;
    for (int d = 0; d < digits; ++d)
        counts[d].fill(0);
    for (const std::uint64_t key : keys) {
        for (int d = 0; d < digits; ++d)
            ++counts[d][(key >> (d * DigitBits)) & (Buckets - 1)];
    }
    // Least significant digit first; a digit all keys share moves nothing.
    for (int d = 0; d < digits; ++d) {
        std::array<std::uint32_t, Buckets>& count = counts[d];
        const int shift = d * DigitBits;
        if (count[(keys[0] >> shift) & (Buckets - 1)] == n)
            continue;
        std::uint32_t start = 0;
        for (std::uint32_t& c : count) {
            const std::uint32_t size = c;
            c = start;
            start += size;
        }
        for (const std::uint64_t key : keys)
            moved[count[(key >> shift) & (Buckets - 1)]++] = key;
        keys.swap(moved);
    }
    for (std::size_t i = 0; i < n; ++i)
        sample[i] = FromSortKey(keys[i] + lowest);
}

AngleArc ShortestArc(std::vector<double> angles, int sharePercent) {
    return ShortestArcInPlace(angles, sharePercent);
}

AngleArc ShortestArcInPlace(std::span<double> angles, int sharePercent) {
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
    SortAscending(angles);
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
