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

// Sorts keys by their digits, least significant first; a digit all keys share moves nothing.
void RadixSort(std::vector<std::uint64_t>& keys, std::uint64_t widest) {
    thread_local std::vector<std::uint64_t> moved;
    // On the heap, not in every thread's own storage.
    thread_local std::vector<std::array<std::uint32_t, Buckets>> counts(MostDigits);
    const std::size_t n = keys.size();
    moved.resize(n);
    const int digits = (static_cast<int>(std::bit_width(widest)) + DigitBits - 1) / DigitBits;
    for (int d = 0; d < digits; ++d)
        counts[d].fill(0);
    for (const std::uint64_t key : keys) {
        for (int d = 0; d < digits; ++d)
            ++counts[d][(key >> (d * DigitBits)) & (Buckets - 1)];
    }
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
}

// The sample's keys less the smallest (the leading digits of draws are mostly the same and
// drop out), with that smallest key and the bits any of them has.
struct Keys {
    std::uint64_t lowest = ~std::uint64_t{0};
    std::uint64_t widest = 0;
};

Keys MakeKeys(std::span<const double> sample, std::vector<std::uint64_t>& keys) {
    Keys k;
    keys.resize(sample.size());
    for (std::size_t i = 0; i < sample.size(); ++i) {
        keys[i] = SortKey(sample[i]);
        k.lowest = std::min(k.lowest, keys[i]);
    }
    for (std::uint64_t& key : keys) {
        key -= k.lowest;
        k.widest |= key;
    }
    return k;
}

} // namespace

void SortAscending(std::span<double> sample) {
    const std::size_t n = sample.size();
    if (n < SmallSample) {
        std::sort(sample.begin(), sample.end());
        return;
    }
    thread_local std::vector<std::uint64_t> keys;
    const Keys k = MakeKeys(sample, keys);
    RadixSort(keys, k.widest);
    for (std::size_t i = 0; i < n; ++i)
        sample[i] = FromSortKey(keys[i] + k.lowest);
}

RankRange PercentileRanks(std::size_t n, double low, double high) {
    const double last = static_cast<double>(n - 1);
    const auto below = static_cast<std::size_t>(std::floor(last * low / 100.0));
    const auto above = static_cast<std::size_t>(std::floor(last * high / 100.0)) + 1;
    // One rank more either way than Percentile reads: nothing rests on the last bit of a
    // position.
    return {below > 0 ? below - 1 : 0, std::min(above + 1, n - 1)};
}

void SortRanks(std::span<double> sample, std::span<const RankRange> ranges) {
    const std::size_t n = sample.size();
    if (n < SmallSample) {
        std::sort(sample.begin(), sample.end());
        return;
    }
    thread_local std::vector<std::uint64_t> keys;
    thread_local std::vector<std::uint64_t> placed;
    thread_local std::vector<std::uint64_t> group;
    thread_local std::vector<std::uint32_t> starts;
    const Keys k = MakeKeys(sample, keys);
    // Groups by the leading DigitBits bits of the keys.
    const int shift = std::max(0, static_cast<int>(std::bit_width(k.widest)) - DigitBits);
    const std::size_t groups = (k.widest >> shift) + 1;
    starts.assign(groups + 1, 0);
    for (const std::uint64_t key : keys)
        ++starts[(key >> shift) + 1];
    for (std::size_t g = 1; g <= groups; ++g)
        starts[g] += starts[g - 1];
    placed.resize(n);
    for (const std::uint64_t key : keys)
        placed[starts[key >> shift]++] = key;
    // starts[g] is now where group g + 1 begins.
    for (const RankRange& range : ranges) {
        const std::size_t last = std::min(range.last, n - 1);
        // The groups holding ranks first and last, and all between.
        const auto firstGroup = static_cast<std::size_t>(
            std::upper_bound(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(groups),
                             static_cast<std::uint32_t>(range.first)) -
            starts.begin());
        const std::size_t begin = firstGroup == 0 ? 0 : starts[firstGroup - 1];
        const auto lastGroup = static_cast<std::size_t>(
            std::upper_bound(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(groups),
                             static_cast<std::uint32_t>(last)) -
            starts.begin());
        const std::size_t end = starts[lastGroup];
        group.assign(placed.begin() + static_cast<std::ptrdiff_t>(begin),
                     placed.begin() + static_cast<std::ptrdiff_t>(end));
        if (group.size() < SmallSample) {
            std::sort(group.begin(), group.end());
        } else {
            std::uint64_t widest = 0;
            for (const std::uint64_t key : group)
                widest |= key;
            RadixSort(group, widest);
        }
        std::copy(group.begin(), group.end(), placed.begin() + static_cast<std::ptrdiff_t>(begin));
    }
    for (std::size_t i = 0; i < n; ++i)
        sample[i] = FromSortKey(placed[i] + k.lowest);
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
