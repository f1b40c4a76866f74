// The tolerance's draws a block at a time against the same draws one copy at a time, as
// PerturbedCopies::Next and SolveWeightsQuickly give them: every residual the same to the bit,
// the singular copies the same, for a job with its own trial runs and one on a stored table,
// for a nearly singular table that sends copies to the SVD, and for draw counts that leave the
// last block part-filled.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>

#include "perturbed_copies.h"
#include "residual_draws.h"
#include "synthetic_job.h"
#include "unit_influence.h"

namespace rotekar::advice {
namespace {

struct ResidualDrawCase {
    const char* name;
    test::SyntheticJob job;
    bool ownTrialRuns;
    Accuracy accuracy;
    int draws;
};

ResidualDraws OneAtATime(const JobReadings& readings, const ComplexVector& check,
                         const Accuracy& accuracy, std::uint64_t seed, int draws,
                         const std::array<double, PlaneCount>& radius) {
    ResidualDraws r;
    PerturbedCopies copies(readings, check, accuracy, seed);
    JobReadings copy;
    ComplexVector checkCopy;
    for (int draw = 0; draw < draws; ++draw) {
        copies.Next(copy, checkCopy);
        const std::optional<ComplexVector> w = SolveWeightsQuickly(TableOf(copy), checkCopy);
        if (!w) {
            ++r.singular;
            continue;
        }
        for (int k = 0; k < PlaneCount; ++k)
            r.gmm[k].push_back(QuickAbs((*w)(k)) * radius[k]);
    }
    return r;
}

class ResidualDrawsTest : public ::testing::TestWithParam<ResidualDrawCase> {};

TEST_P(ResidualDrawsTest, AreTheDrawsOneAtATimeToTheBit) {
    const ResidualDrawCase& c = GetParam();
    const BalancingJob job = test::BuildJob(c.job);
    JobReadings readings = ReadingsOfJob(job.sheet, {20.0, 30.0, 40.0});
    if (!c.ownTrialRuns) {
        readings.ownTrialRuns = false;
        readings.tableRunOne = readings.runOne * Complex(0.9, 0.2);
    }
    const ComplexVector check = readings.runOne * Complex(0.1, -0.05);
    const std::array<double, PlaneCount> radius{450.0, 300.0, 125.5};
    const ResidualDraws expected = OneAtATime(readings, check, c.accuracy, 99, c.draws, radius);
    ResidualDraws got;
    got.gmm[0] = {1.0, 2.0}; // whatever was there before is cleared
    DrawResiduals(readings, check, c.accuracy, 99, c.draws, radius, got);
    EXPECT_EQ(got.singular, expected.singular);
    for (int k = 0; k < PlaneCount; ++k) {
        ASSERT_EQ(got.gmm[k].size(), expected.gmm[k].size()) << k;
        for (std::size_t d = 0; d < got.gmm[k].size(); ++d)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(got.gmm[k][d]),
                      std::bit_cast<std::uint64_t>(expected.gmm[k][d]))
                << "plane " << k << " draw " << d << ": " << got.gmm[k][d] << " against "
                << expected.gmm[k][d];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, ResidualDrawsTest,
    ::testing::Values(ResidualDrawCase{"OwnTrialRuns", test::WellSeparated, true, {5.0, 5.0}, 1000},
                      ResidualDrawCase{"StoredTable", test::WellSeparated, false, {2.0, 3.0}, 130},
                      ResidualDrawCase{
                          "NearlySingular", test::NearlyDependent, true, {30.0, 40.0}, 777},
                      ResidualDrawCase{"WeakTrial", test::WeakTrial, true, {10.0, 10.0}, 64},
                      ResidualDrawCase{"ExactReadings", test::WellSeparated, true, {0.0, 0.0}, 5},
                      ResidualDrawCase{"NoDraws", test::WellSeparated, true, {5.0, 5.0}, 0}),
    [](const ::testing::TestParamInfo<ResidualDrawCase>& info) { return info.param.name; });

} // namespace
} // namespace rotekar::advice
