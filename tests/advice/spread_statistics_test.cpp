// Percentiles and the shortest arc of angles on the circle.
#include <gtest/gtest.h>

#include <algorithm>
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

// The percentiles near either end read the same from a sample sorted at its ends only as
// from one sorted in full.
TEST(PercentileTest, EndsSortedAreEnough) {
    for (const int n : {1, 7, 40, 1000, 20001}) {
        std::vector<double> sample;
        for (int k = 0; k < n; ++k)
            sample.push_back(static_cast<double>((k * 7919) % 1009) + 0.001 * k);
        std::vector<double> sorted = sample;
        std::sort(sorted.begin(), sorted.end());
        SortEnds(sample, 10.0);
        for (const double p : {0.0, 0.5, 2.5, 5.0, 7.3, 10.0, 90.0, 93.1, 95.0, 99.5, 100.0})
            EXPECT_EQ(Percentile(sample, p), Percentile(sorted, p)) << n << " draws, " << p;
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
