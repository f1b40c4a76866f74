// How much heavier a weak trial run's weights should have been: the factor by hand on one-plane
// jobs, and on every row the rule itself agrees (strong at the factor, weak 1 % below it).
#include <complex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "general_advice.h"
#include "polar.h"
#include "trial_enlargement.h"

namespace rotekar::advice {
namespace {

using Complex = std::complex<double>;

Complex Polar(double amplitude, double degrees) {
    return std::polar(amplitude, degrees / DegreesPerRadian);
}

struct EnlargementCase {
    std::string name;
    std::vector<Complex> runs; // one sensor; the reference first
    bool leftOn = false;
    double readingError = 0.0;
    int run = 2;
    std::optional<double> factor;
};

GeneralJob OnePlane(const EnlargementCase& c) {
    GeneralJob job;
    job.planes = 1;
    job.trialWeightsLeftOn = c.leftOn;
    for (std::size_t r = 0; r < c.runs.size(); ++r) {
        Eigen::VectorXcd readings(1);
        readings(0) = c.runs[r];
        job.runs.push_back({readings, {}});
        if (r > 0)
            job.runs.back().weights.push_back({0, 20.0, 0.0});
    }
    return job;
}

const std::vector<EnlargementCase> Cases{
    // |ΔV| = 1 against 10: three times the weight reaches 30 %.
    {"share_rule_alone", {Polar(10, 0), Polar(11, 0)}, false, 0.0, 2, 3.0},
    // 3k / (0,1·(10 + 10 + 3k)) = 2 at k = 5/3.
    {"error_rule", {Polar(10, 0), Polar(13, 0)}, false, 0.1, 2, 1.67},
    {"strong_run_stays", {Polar(10, 0), Polar(20, 90)}, false, 0.05, 2, 1.0},
    {"no_change_has_no_factor", {Polar(10, 0), Polar(10, 0)}, false, 0.05, 2, std::nullopt},
    // With ε = 0,6 no change reaches twice its error: k|ΔV| < 1/ε·(…) for every k.
    {"error_beyond_any_weight", {Polar(10, 0), Polar(11, 0)}, false, 0.6, 2, std::nullopt},
    // Left on: run 3 is judged against run 2 (20), its change of 1 is 5 %.
    {"left_on_against_run_before", {Polar(10, 0), Polar(20, 0), Polar(21, 0)}, true, 0.0, 3, 6.0},
    {"reference_is_no_trial_run", {Polar(10, 0), Polar(11, 0)}, false, 0.0, 1, std::nullopt},
    {"run_beyond_the_job", {Polar(10, 0), Polar(11, 0)}, false, 0.0, 3, std::nullopt},
};

class TrialEnlargementTest : public testing::TestWithParam<EnlargementCase> {};

TEST_P(TrialEnlargementTest, FactorAndRuleAgree) {
    const EnlargementCase& c = GetParam();
    const GeneralJob job = OnePlane(c);
    const std::optional<double> factor = TrialEnlargement(job, c.run, c.readingError);
    ASSERT_EQ(factor.has_value(), c.factor.has_value());
    if (!factor)
        return;
    EXPECT_NEAR(*factor, *c.factor, 1e-9);
    // The run with its change and weights scaled by the factor is strong; by 1 % less, weak.
    const auto judged = [&](double k) {
        GeneralJob scaled = job;
        scaled.runs.resize(static_cast<std::size_t>(c.run));
        const Eigen::VectorXcd before = c.leftOn
                                            ? job.runs[static_cast<std::size_t>(c.run) - 2].readings
                                            : job.runs.front().readings;
        GeneralRun& last = scaled.runs.back();
        last.readings = before + k * (last.readings - before);
        return JudgeGeneralTrialRuns(scaled, c.readingError).back().weak;
    };
    EXPECT_FALSE(judged(*factor));
    if (*factor > 1.0) {
        EXPECT_TRUE(judged(*factor - 0.01));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TrialEnlargementTest, testing::ValuesIn(Cases),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace rotekar::advice
