// The check run of a job of any size: its test of correct placement and residual unbalance
// against the three-plane job's on the same readings, the limit of the test for any number of
// readings, the verdict against each plane's share, and the one next step.
#include <cmath>
#include <complex>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "diagnosis.h"
#include "general_check.h"
#include "general_solve.h"
#include "polar.h"
#include "residual_unbalance.h"

namespace rotekar::advice {
namespace {

using Complex = std::complex<double>;

Complex RandomPolar(std::mt19937_64& g, double low, double high) {
    std::uniform_real_distribution<double> amplitude(low, high), angle(0.0, 2.0 * Pi);
    return std::polar(amplitude(g), angle(g));
}

// A job made from a table and an unbalance with a few per cent of noise in every reading,
// `planes` planes and `readings` readings, one trial weight a plane at 0°.
struct Made {
    GeneralJob job;
    Eigen::MatrixXcd table;
    Eigen::VectorXcd unbalance;
};

Made MakeJob(int planes, int readings, std::uint64_t seed) {
    std::mt19937_64 g(seed);
    Made m;
    m.table.resize(readings, planes);
    for (int i = 0; i < readings; ++i)
        for (int k = 0; k < planes; ++k)
            m.table(i, k) = RandomPolar(g, 0.02, 0.3) * (i % planes == k ? 3.0 : 1.0);
    m.unbalance.resize(planes);
    for (int k = 0; k < planes; ++k)
        m.unbalance(k) = RandomPolar(g, 10.0, 40.0);
    std::uniform_real_distribution<double> noise(-0.02, 0.02);
    const auto noisy = [&](const Eigen::VectorXcd& v) {
        Eigen::VectorXcd out = v;
        for (Eigen::Index i = 0; i < v.size(); ++i)
            out(i) *= (1.0 + noise(g)) * std::polar(1.0, noise(g));
        return out;
    };
    m.job.planes = planes;
    m.job.runs.push_back({noisy(m.table * m.unbalance), {}});
    for (int k = 0; k < planes; ++k) {
        Eigen::VectorXcd w = Eigen::VectorXcd::Zero(planes);
        w(k) = 20.0;
        m.job.runs.push_back({noisy(m.table * (m.unbalance + w)), {{k, 20.0, 0.0}}});
    }
    return m;
}

// The three-plane readings of the same job: run 1, runs 2-4 with trial masses of 20 g.
JobReadings ThreePlaneReadings(const GeneralJob& job) {
    JobReadings r;
    r.runOne = job.runs[0].readings;
    for (int k = 0; k < PlaneCount; ++k)
        r.trialRuns[k] = job.runs[k + 1].readings;
    r.trialMass = {20.0, 20.0, 20.0};
    return r;
}

TEST(GeneralCheck, ThreePlanesMatchTheThreePlaneFigures) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        const Made m = MakeJob(3, 3, seed);
        const GeneralOutcome outcome = SolveGeneralJob(m.job);
        ASSERT_EQ(outcome.status, GeneralStatus::Results);
        std::mt19937_64 g(seed + 100);
        Eigen::VectorXcd check(3);
        for (int i = 0; i < 3; ++i)
            check(i) = RandomPolar(g, 0.2, 1.5);
        const JobReadings three = ThreePlaneReadings(m.job);
        const ComplexVector fitted = outcome.correction;
        AdviceSettings settings;
        settings.repeatability = {1.0, 2.0};
        // χ²(none) of the diagnosis.
        const Diagnosis d =
            Diagnose(three, fitted, check, settings.accuracy, settings.repeatability);
        const double misfit =
            GeneralCheckMisfit(m.job, outcome.table, outcome.correction, check, settings);
        EXPECT_NEAR(misfit, d.correct.misfit, 1e-9 * d.correct.misfit) << "seed " << seed;
        // The residual unbalance through the table, g·mm at each plane's radius.
        GeneralRotor rotor{100.0, 1500.0, 2.5, {120.0, 150.0, 90.0}, std::nullopt};
        const GeneralTolerance t = JudgeGeneralTolerance(m.job, check, rotor, settings, 1, 50);
        const ComplexVector u = ResidualUnbalance(TableOf(three), check);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(t.planes[k].residualGmm, std::abs(u(k)) * rotor.radiusMm[k],
                        1e-9 * t.planes[k].residualGmm)
                << "seed " << seed;
    }
}

TEST(GeneralCheck, RejectLimitIsTheGammaPoint) {
    // M = 1: e^(−x) = 0.05; M = 3: the three-plane RejectLimit.
    EXPECT_NEAR(GeneralRejectLimit(1), -std::log(0.05), 1e-9);
    EXPECT_NEAR(GeneralRejectLimit(3), RejectLimit, 1e-3);
    for (const int m : {2, 4, 16, 48, 512}) {
        const double x = GeneralRejectLimit(m);
        double term = std::exp(-x), sum = term;
        for (int j = 1; j < m; ++j) {
            term *= x / j;
            sum += term;
        }
        EXPECT_NEAR(sum, 0.05, 1e-9) << m;
        EXPECT_GT(x, GeneralRejectLimit(m - 1));
    }
}

TEST(GeneralCheck, AllowancesSplitByShares) {
    GeneralRotor rotor{100.0, 1500.0, 2.5, {100.0, 100.0}, std::nullopt};
    const double total = 9549.0 * 2.5 * 100.0 / 1500.0;
    EXPECT_DOUBLE_EQ(PermissibleUnbalance(rotor), total);
    EXPECT_EQ(PlaneAllowances(rotor), (std::vector<double>{total / 2, total / 2}));
    rotor.planeShares = std::vector<double>{1.0, 3.0};
    EXPECT_EQ(PlaneAllowances(rotor), (std::vector<double>{total / 4, total * 3 / 4}));
    struct Bad {
        GeneralRotor rotor;
        std::string message;
    };
    const Bad bad[] = {
        {{0.0, 1500.0, 2.5, {1.0, 1.0}, std::nullopt}, "mass"},
        {{100.0, 1500.0, 2.5, {1.0}, std::nullopt}, "each of the 2 planes"},
        {{100.0, 1500.0, 2.5, {1.0, -1.0}, std::nullopt}, "radius"},
        {{100.0, 1500.0, 2.5, {1.0, 1.0}, std::vector<double>{0.0, 0.0}}, "not all be 0"},
        {{100.0, 1500.0, 2.5, {1.0, 1.0}, std::vector<double>{1.0}}, "share is needed"},
    };
    for (const Bad& b : bad) {
        const std::optional<std::string> problem = CheckGeneralRotor(b.rotor, 2);
        ASSERT_TRUE(problem.has_value()) << b.message;
        EXPECT_NE(problem->find(b.message), std::string::npos) << *problem;
    }
    EXPECT_FALSE(CheckGeneralRotor(rotor, 2).has_value());
}

struct StepCase {
    std::string name;
    int planes;
    int readings;
    // The check run: the unbalance times this left, or the reference itself.
    double left;
    bool asReference;
    double gradeMmPerS;
    NextStep expected;
};

class GeneralNextStep : public testing::TestWithParam<StepCase> {};

// The check run made from the table as the job measured it (so the prediction holds within
// the readings' errors): a residual far within the allowance finishes, one far over it with a
// trim that removes it asks for the trim, a check run that reads as the reference says the
// weights are not on, and one the prediction does not explain sends to the reference.
TEST_P(GeneralNextStep, FollowsTheThreePlaneRules) {
    const StepCase& c = GetParam();
    const Made m = MakeJob(c.planes, c.readings, 11);
    const GeneralOutcome outcome = SolveGeneralJob(m.job);
    ASSERT_EQ(outcome.status, GeneralStatus::Results);
    const Eigen::VectorXcd reference = m.job.runs.front().readings;
    // What the weights leave as the job's own table predicts it, plus `left` of the reference.
    Eigen::VectorXcd check = reference + outcome.table * outcome.correction + c.left * reference;
    if (c.asReference)
        check = reference;
    GeneralRotor rotor{200.0, 3000.0, c.gradeMmPerS,
                       std::vector<double>(static_cast<std::size_t>(c.planes), 100.0),
                       std::nullopt};
    AdviceSettings settings;
    settings.accuracy = {1.0, 1.0};
    const GeneralCheck judged =
        JudgeGeneralCheckRun(m.job, outcome, outcome.correction, check, rotor, settings, 2000, 200);
    EXPECT_EQ(NextStepKey(judged.nextStep), NextStepKey(c.expected))
        << "misfit " << judged.misfit << " of " << judged.misfitLimit;
    EXPECT_EQ(judged.trim.has_value(), c.expected == NextStep::Trim);
    if (judged.trim) {
        // The trim cancels what is left, by least squares on the job's table.
        const Eigen::VectorXcd after = check + outcome.table * *judged.trim;
        EXPECT_LT(after.norm(), check.norm() * 0.5);
        ASSERT_TRUE(judged.trimSpread.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralNextStep,
    testing::Values(
        StepCase{"WithinFinishes", 2, 4, 0.0, false, 100.0, NextStep::Finished},
        StepCase{"OnePlaneWithinFinishes", 1, 1, 0.0, false, 100.0, NextStep::Finished},
        // 30 % of the reference left beyond what the weights should leave: far
        // beyond 1 % readings' error, the prediction is rejected.
        StepCase{"UnexplainedChecksTheReference", 2, 4, 0.3, false, 100.0,
                 NextStep::CheckReference},
        StepCase{"AsReferenceWeightsMissing", 2, 4, 0.0, true, 100.0, NextStep::CorrectPlacement},
        StepCase{"EightPlanesWithinFinishes", 8, 16, 0.0, false, 100.0, NextStep::Finished}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// A check run whose leftover the readings cannot tell from 0 but that the tolerance (a fine
// grade) cannot pass either is over or undecided; a trim is offered where it halves it.
TEST(GeneralCheck, OverWithAUsefulTrimAsksForTheTrim) {
    const Made m = MakeJob(2, 4, 5);
    const GeneralOutcome outcome = SolveGeneralJob(m.job);
    // The weights on the rotor are 70 % of the correction: the check run reads as the table
    // predicts for them, and 30 % of the unbalance is left.
    const Eigen::VectorXcd onRotor = 0.7 * outcome.correction;
    const Eigen::VectorXcd check = m.job.runs.front().readings + outcome.table * onRotor;
    GeneralRotor rotor{200.0, 3000.0, 0.4, {100.0, 100.0}, std::nullopt};
    AdviceSettings settings;
    settings.accuracy = {1.0, 1.0};
    const GeneralCheck judged =
        JudgeGeneralCheckRun(m.job, outcome, onRotor, check, rotor, settings, 2000, 200);
    ASSERT_TRUE(judged.tolerance.has_value());
    EXPECT_EQ(judged.tolerance->verdict, Verdict::Over);
    EXPECT_FALSE(judged.unexplained) << judged.misfit;
    EXPECT_EQ(NextStepKey(judged.nextStep), "trim");
    ASSERT_TRUE(judged.trim.has_value());
    // 30 % of the correction is what is missing.
    EXPECT_LT((*judged.trim - 0.3 * outcome.correction).norm(), 1e-9 * outcome.correction.norm());
}

} // namespace
} // namespace rotekar::advice
