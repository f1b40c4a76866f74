// Percentiles and the shortest arc of angles on the circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "spread_statistics.h"

namespace rotekar::advice {
namespace {

TEST(PercentileTest, InterpolatesBetweenOrderStatistics) {
    const std::vector<double> sorted{1.0, 2.0, 3.0, 4.0, 5.0};
    EXPECT_DOUBLE_EQ(Percentile(sorted, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(Percentile(sorted, 50.0), 3.0);
    EXPECT_DOUBLE_EQ(Percentile(sorted, 5.0), 1.2);
    EXPECT_DOUBLE_EQ(Percentile(sorted, 95.0), 4.8);
    EXPECT_DOUBLE_EQ(Percentile(sorted, 100.0), 5.0);
}

// The radix sort puts every sample in std::sort's order, so the percentiles read the same:
// samples of every size around the point where it takes over from std::sort, with negative
// numbers, zeros, repeated values, huge and tiny magnitudes (every digit of the keys moves),
// and samples whose values share all but their last bits.
struct SortCase {
    const char* name;
    double (*value)(int k);
};

const SortCase kSortCases[] = {
    {"Scattered", [](int k) { return static_cast<double>((k * 7919) % 1009) + 0.001 * k; }},
    {"BothSigns", [](int k) { return static_cast<double>((k * 7919) % 1009) - 504.5; }},
    {"RepeatedWithZeros", [](int k) { return static_cast<double>((k * 31) % 5) - 2.0; }},
    {"EveryMagnitude",
     [](int k) { return std::ldexp(1.0 + (k % 17) / 17.0, (k * 37) % 2001 - 1000) * (k % 3 - 1); }},
    {"LastBitsOnly",
     [](int k) { return 100.0 + static_cast<double>((k * 7919) % 1009) * 0x1p-45; }},
};

TEST(SortAscendingTest, SortsAsStdSortDoes) {
    for (const SortCase& c : kSortCases) {
        for (const int n : {1, 7, 40, 255, 256, 1000, 20001}) {
            std::vector<double> sample;
            for (int k = 0; k < n; ++k)
                sample.push_back(c.value(k));
            std::vector<double> sorted = sample;
            std::sort(sorted.begin(), sorted.end());
            SortAscending(sample);
            EXPECT_EQ(sample, sorted) << c.name << ", " << n << " values";
            for (const double p :
                 {0.0, 0.5, 2.5, 5.0, 7.3, 10.0, 50.0, 90.0, 93.1, 95.0, 99.5, 100.0})
                EXPECT_EQ(Percentile(sample, p), Percentile(sorted, p)) << c.name << ", " << p;
        }
    }
}

// Only the ranks asked for are sorted, but those exactly as std::sort sorts them, with every
// other number on its side of each range and none lost: ranges at the ends, in the middle,
// overlapping, of one rank, past the end, on every kind of sample.
TEST(SortRanksTest, SortsTheRanksAskedFor) {
    const std::vector<std::vector<RankRange>> rangeSets{
        {{0, 0}},         {{0, 10}, {30, 39}}, {{450, 550}, {9450, 9550}},
        {{5, 5}, {3, 8}}, {{100, 99999}},      {{0, 19999}},
    };
    for (const SortCase& c : kSortCases) {
        for (const int n : {40, 255, 256, 1000, 10000}) {
            std::vector<double> sample;
            for (int k = 0; k < n; ++k)
                sample.push_back(c.value(k));
            std::vector<double> sorted = sample;
            std::sort(sorted.begin(), sorted.end());
            for (const std::vector<RankRange>& ranges : rangeSets) {
                std::vector<double> partial = sample;
                SortRanks(partial, ranges);
                std::vector<double> all = partial;
                std::sort(all.begin(), all.end());
                ASSERT_EQ(all, sorted) << c.name << ", " << n << ": a number lost";
                for (const RankRange& r : ranges) {
                    const std::size_t last = std::min<std::size_t>(r.last, n - 1);
                    for (std::size_t i = r.first; i <= last && i < sorted.size(); ++i)
                        ASSERT_EQ(partial[i], sorted[i]) << c.name << ", " << n << ", rank " << i;
                    for (std::size_t i = 0; i < r.first && r.first < sorted.size(); ++i)
                        ASSERT_LE(partial[i], sorted[r.first]) << c.name << ", " << n;
                    for (std::size_t i = last + 1; i < partial.size(); ++i)
                        ASSERT_GE(partial[i], sorted[last]) << c.name << ", " << n;
                }
            }
        }
    }
}

// PercentileRanks covers every position Percentile reads.
TEST(SortRanksTest, PercentileRanksHoldWhatPercentileReads) {
    for (const std::size_t n : {1u, 2u, 7u, 500u, 2000u, 10000u}) {
        for (const double p : {0.0, 4.6, 5.0, 5.4, 50.0, 94.6, 95.0, 99.9, 100.0}) {
            const RankRange r = PercentileRanks(n, p, p);
            const double position = static_cast<double>(n - 1) * p / 100.0;
            const auto below = static_cast<std::size_t>(std::floor(position));
            EXPECT_LE(r.first, below) << n << ", " << p;
            EXPECT_GE(r.last, std::min(below + 1, n - 1)) << n << ", " << p;
            EXPECT_LT(r.last, n) << n << ", " << p;
        }
    }
}

struct ArcCase {
    const char* name;
    std::vector<double> angles;
    int sharePercent;
    AngleArc expected;
};

void PrintTo(const ArcCase& c, std::ostream* os) {
    *os << c.name;
}

const ArcCase kArcCases[] = {
    {"AroundZeroNotAcrossTheCircle", {350.0, 355.0, 0.0, 5.0, 10.0}, 100, {350.0, 10.0, 10.0}},
    {"ThreeSixtyIsZero", {360.0, 2.0, 358.0}, 100, {358.0, 2.0, 2.0}},
    {"LeavesTheOutlierOut",
     {10.0, 11.0, 12.0, 13.0, 14.0, 15.0, 16.0, 17.0, 18.0, 200.0},
     90,
     {10.0, 18.0, 4.0}},
    {"InsideTheRange", {100.0, 110.0, 120.0}, 100, {100.0, 120.0, 10.0}},
};

class ShortestArcTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ShortestArcTest, HoldsTheShareOnTheCircle) {
    const AngleArc arc = ShortestArc(GetParam().angles, GetParam().sharePercent);
    EXPECT_DOUBLE_EQ(arc.from, GetParam().expected.from);
    EXPECT_DOUBLE_EQ(arc.to, GetParam().expected.to);
    EXPECT_DOUBLE_EQ(arc.halfWidth, GetParam().expected.halfWidth);
}

INSTANTIATE_TEST_SUITE_P(Arcs, ShortestArcTest, ::testing::ValuesIn(kArcCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rotekar::advice
