// The advice of a job of any size: the trial runs judged on the change their own weights made,
// the conditioning in words, the spread of the correction over seeded copies, and the pieces
// a weight is split and rounded into.
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "general_advice.h"
#include "general_pieces.h"
#include "polar.h"

namespace rotekar::advice {
namespace {

using Complex = std::complex<double>;

Eigen::VectorXcd Readings(std::initializer_list<Complex> values) {
    Eigen::VectorXcd v(static_cast<Eigen::Index>(values.size()));
    Eigen::Index i = 0;
    for (const Complex c : values)
        v(i++) = c;
    return v;
}

Complex Polar(double amplitude, double degrees) {
    return std::polar(amplitude, degrees / DegreesPerRadian);
}

// One plane, one sensor: run 1 reads 10 at 0°, each trial run what it is given.
GeneralJob OnePlane(std::vector<Complex> trials, bool leftOn) {
    GeneralJob job;
    job.planes = 1;
    job.trialWeightsLeftOn = leftOn;
    job.runs.push_back({Readings({Polar(10.0, 0.0)}), {}});
    for (const Complex t : trials)
        job.runs.push_back({Readings({t}), {{0, 10.0, 0.0}}});
    return job;
}

struct TrialCase {
    std::string name;
    std::vector<Complex> trials;
    bool leftOn;
    // Per trial run: change share and weak.
    std::vector<double> share;
    std::vector<bool> weak;
};

class GeneralTrialRuns : public testing::TestWithParam<TrialCase> {};

// ε = 0.1024 at 5 %/5°. A change of 2 on 10 is a fifth: weak by the share. A change of 10 on
// 10 (to 20) has change to error 10 / (0.1024·30) = 3.25: not weak. With the weights left on,
// run 3 is judged against run 2, not run 1.
TEST_P(GeneralTrialRuns, JudgesTheChangeOfEachRunsOwnWeights) {
    const TrialCase& c = GetParam();
    const GeneralJob job = OnePlane(c.trials, c.leftOn);
    const double epsilon = ReadingRelativeError(Accuracy{5.0, 5.0});
    const std::vector<GeneralTrialResponse> runs = JudgeGeneralTrialRuns(job, epsilon);
    ASSERT_EQ(runs.size(), c.trials.size());
    for (std::size_t r = 0; r < runs.size(); ++r) {
        EXPECT_EQ(runs[r].run, static_cast<int>(r) + 2);
        EXPECT_EQ(runs[r].planes, std::vector<int>{1});
        EXPECT_NEAR(runs[r].changeShare, c.share[r], 1e-12) << "run " << runs[r].run;
        EXPECT_EQ(runs[r].weak, c.weak[r]) << "run " << runs[r].run;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralTrialRuns,
    testing::Values(TrialCase{"SmallChangeIsWeak", {Polar(12.0, 0.0)}, false, {0.2}, {true}},
                    TrialCase{"DoubledIsStrong", {Polar(20.0, 0.0)}, false, {1.0}, {false}},
                    // 0.3 on its own would pass the share; 3 against ε·(10 + 13) = 2.36 fails
                    // the error: weak.
                    TrialCase{"ShareWithoutMarginIsWeak", {Polar(13.0, 0.0)}, false, {0.3}, {true}},
                    // Removed: run 3 against run 1 (10 → 21), share 1.1.
                    TrialCase{"RemovedAgainstReference",
                              {Polar(20.0, 0.0), Polar(21.0, 0.0)},
                              false,
                              {1.0, 1.1},
                              {false, false}},
                    // Left on: run 3 against run 2 (20 → 21), share 0.05, weak.
                    TrialCase{"LeftOnAgainstRunBefore",
                              {Polar(20.0, 0.0), Polar(21.0, 0.0)},
                              true,
                              {1.0, 0.05},
                              {false, true}}),
    [](const testing::TestParamInfo<TrialCase>& info) { return info.param.name; });

TEST(GeneralAdvice, NamesTheWeakestRunToRedo) {
    const GeneralJob job = OnePlane({Polar(12.0, 0.0), Polar(20.0, 0.0), Polar(11.0, 0.0)}, false);
    const GeneralOutcome outcome = SolveGeneralJob(job);
    const GeneralAdvice a = AdviseGeneralJob(job, outcome, AdviceSettings{}, UncertaintySeed, 200);
    ASSERT_TRUE(a.redoRun.has_value());
    EXPECT_EQ(*a.redoRun, 4); // 10 → 11 moved least
    const GeneralJob strong = OnePlane({Polar(20.0, 0.0)}, false);
    EXPECT_FALSE(
        AdviseGeneralJob(strong, SolveGeneralJob(strong), AdviceSettings{}, UncertaintySeed, 200)
            .redoRun.has_value());
}

struct ConditioningCase {
    double kappa;
    double epsilon;
    Conditioning expected;
};

TEST(GeneralAdvice, ConditioningInWordsAtItsBorders) {
    const ConditioningCase cases[] = {
        {1.0, 0.1, Conditioning::Good},    {1.0, 0.1000001, Conditioning::Fair},
        {5.0, 0.1, Conditioning::Fair},    {5.0, 0.1000001, Conditioning::Poor},
        {1000.0, 0.0, Conditioning::Good},
    };
    for (const ConditioningCase& c : cases) {
        EXPECT_EQ(JudgeConditioning(c.kappa, c.epsilon), c.expected)
            << c.kappa << " × " << c.epsilon;
        EXPECT_FALSE(ConditioningText(c.expected).empty());
    }
    EXPECT_EQ(ConditioningKey(Conditioning::Poor), "poor");
}

// Two planes, four readings, noiseless: made from a table and an unbalance.
GeneralJob TwoPlanes() {
    Eigen::MatrixXcd table(4, 2);
    table << Polar(0.2, 10), Polar(0.03, 200), Polar(0.1, 80), Polar(0.04, 260), Polar(0.05, 190),
        Polar(0.3, 250), Polar(0.04, 290), Polar(0.27, 330);
    Eigen::VectorXcd unbalance(2);
    unbalance << Polar(25.0, 100.0), Polar(18.0, 10.0);
    GeneralJob job;
    job.planes = 2;
    job.runs.push_back({table * unbalance, {}});
    Eigen::VectorXcd w(2);
    w << Polar(20.0, 0.0), 0.0;
    job.runs.push_back({table * (unbalance + w), {{0, 20.0, 0.0}}});
    w << 0.0, Polar(15.0, -90.0);
    job.runs.push_back({table * (unbalance + w), {{1, 15.0, 90.0}}});
    return job;
}

TEST(GeneralAdvice, SpreadShrinksToTheCorrectionWithoutReadingErrors) {
    const GeneralJob job = TwoPlanes();
    const GeneralOutcome outcome = SolveGeneralJob(job);
    AdviceSettings exact;
    exact.accuracy = {0.0, 0.0};
    const GeneralSpread s = SampleGeneralSpread(job, exact, 7, 300);
    ASSERT_EQ(s.planes.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(*s.planes[k].grams.massLow, outcome.grams[k], 1e-9 * outcome.grams[k]);
        EXPECT_NEAR(*s.planes[k].grams.massHigh, outcome.grams[k], 1e-9 * outcome.grams[k]);
        EXPECT_NEAR(s.planes[k].grams.angle->halfWidth, 0.0, 1e-6);
    }
    EXPECT_EQ(s.deficientShare, 0.0);
}

TEST(GeneralAdvice, SpreadHoldsTheCorrectionAndWidensWithTheAccuracy) {
    const GeneralJob job = TwoPlanes();
    const GeneralOutcome outcome = SolveGeneralJob(job);
    AdviceSettings narrow, wide;
    narrow.accuracy = {2.0, 2.0};
    wide.accuracy = {10.0, 10.0};
    const GeneralSpread a = SampleGeneralSpread(job, narrow, 7, 2000);
    const GeneralSpread b = SampleGeneralSpread(job, wide, 7, 2000);
    const GeneralSpread again = SampleGeneralSpread(job, wide, 7, 2000);
    for (int k = 0; k < 2; ++k) {
        EXPECT_LT(*a.planes[k].grams.massLow, outcome.grams[k]);
        EXPECT_GT(*a.planes[k].grams.massHigh, outcome.grams[k]);
        EXPECT_GT(*b.planes[k].grams.massHigh - *b.planes[k].grams.massLow,
                  *a.planes[k].grams.massHigh - *a.planes[k].grams.massLow);
        EXPECT_GT(b.planes[k].grams.angle->halfWidth, a.planes[k].grams.angle->halfWidth);
        // Seeded: the same figures every time.
        EXPECT_EQ(*again.planes[k].grams.massHigh, *b.planes[k].grams.massHigh);
    }
}

TEST(GeneralAdvice, RepeatabilityWidensTheSpread) {
    const GeneralJob job = TwoPlanes();
    AdviceSettings plain, repeated;
    repeated.repeatability = {5.0, 5.0};
    const GeneralSpread a = SampleGeneralSpread(job, plain, 7, 2000);
    const GeneralSpread b = SampleGeneralSpread(job, repeated, 7, 2000);
    EXPECT_GT(*b.planes[0].grams.massHigh - *b.planes[0].grams.massLow,
              *a.planes[0].grams.massHigh - *a.planes[0].grams.massLow);
}

struct PiecesCase {
    std::string name;
    double grams;
    double angle;
    std::optional<int> positions;
    std::optional<double> step;
    std::vector<FittedWeight> expected;
};

TEST(GeneralAdvice, PiecesSplitOntoPositionsAndRoundedToSteps) {
    const PiecesCase cases[] = {
        {"AsItIs", 12.34, 47.0, std::nullopt, std::nullopt, {{std::nullopt, 47.0, 12.34}}},
        {"Rounded", 12.34, 47.0, std::nullopt, 0.5, {{std::nullopt, 47.0, 12.5}}},
        {"OnAPosition", 10.0, 90.0, 4, std::nullopt, {{1, 90.0, 10.0}}},
        // 45° between 0° and 90°: 10·sin 45° / sin 90° on each.
        {"Between",
         10.0,
         45.0,
         4,
         std::nullopt,
         {{0, 0.0, 7.0710678118654755}, {1, 90.0, 7.0710678118654755}}},
        {"BetweenRounded", 10.0, 45.0, 4, 2.0, {{0, 0.0, 8.0}, {1, 90.0, 8.0}}},
        // 10° off position 0 of 4: 10·sin 10° = 1.74 g at 90° rounds to 2 with a step of 1.
        {"SmallPieceKept", 10.0, 10.0, 4, 1.0, {{0, 0.0, 10.0}, {1, 90.0, 2.0}}},
        // … and to 0 with a step of 5: left out.
        {"SmallPieceDropped", 10.0, 10.0, 4, 5.0, {{0, 0.0, 10.0}}},
    };
    for (const PiecesCase& c : cases) {
        AdviceSettings s;
        s.positions = c.positions;
        s.weightStep = c.step;
        const std::vector<FittedWeight> got = GeneralPieces(c.grams, c.angle, s);
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].position, c.expected[i].position) << c.name;
            EXPECT_NEAR(got[i].angleDegrees, c.expected[i].angleDegrees, 1e-9) << c.name;
            EXPECT_NEAR(got[i].mass, c.expected[i].mass, 1e-9) << c.name;
        }
    }
}

} // namespace
} // namespace rotekar::advice
