// The job of any size against answers known by construction (readings made from a chosen
// table and unbalance), against the least-squares optimality condition on noisy readings,
// and against the three-plane calculator on its default sheet.
#include <cmath>
#include <complex>
#include <random>
#include <string>

#include <Eigen/SVD>
#include <gtest/gtest.h>

#include "general_job.h"
#include "polar.h"
#include "synthetic_job.h"

namespace rotekar::advice {
namespace {

using Complex = std::complex<double>;

// One row of the size table. Each row keeps trialRuns at or above planes, since a job with fewer
// trial runs is refused as InvalidShape, and only a row with more trial runs than planes is
// expected to report a fit.
struct SizeCase {
    std::string name;
    int planes;
    int readings; // sensors × speeds
    int trialRuns;
    bool leftOn;
    bool slowRoll;
    bool tolerances;
    int piecesPerRun; // weights in every trial run, planes drawn at random
};

Complex RandomComplex(std::mt19937_64& g, double low, double high) {
    std::uniform_real_distribution<double> amplitude(low, high);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * Pi);
    return std::polar(amplitude(g), angle(g));
}

// Readings made exactly by V(r) = V(0) + T·W(r) (+ the slow roll in every run), V(0) = T·U:
// the correction is −U, whatever the size.
struct Construction {
    // Only job goes to the solver; table and unbalance are the truth its answer is compared with.
    GeneralJob job;
    Eigen::MatrixXcd table;
    Eigen::VectorXcd unbalance;
};

// Builds the job from the truth outwards: table and unbalance first, then the weights, then the
// readings that follow from both. All draws come from one generator, so adding or moving a draw
// changes every later value of the same seed.
Construction Construct(const SizeCase& c, std::uint64_t seed) {
    std::mt19937_64 g(seed);
    Construction out;
    out.table.resize(c.readings, c.planes);
    for (int i = 0; i < c.readings; ++i) {
        for (int k = 0; k < c.planes; ++k)
            out.table(i, k) = RandomComplex(g, 0.01, 0.2);
    }
    out.unbalance.resize(c.planes);
    for (int k = 0; k < c.planes; ++k)
        out.unbalance(k) = RandomComplex(g, 5.0, 60.0);
    Eigen::VectorXcd slow = Eigen::VectorXcd::Zero(c.readings);
    // The same slow roll goes into every run, so it drops out of the differences that give the
    // table and matters only where the reference run is used alone.
    if (c.slowRoll) {
        for (int i = 0; i < c.readings; ++i)
            slow(i) = RandomComplex(g, 0.1, 1.0);
        out.job.slowRoll = slow;
    }
    out.job.planes = c.planes;
    out.job.trialWeightsLeftOn = c.leftOn;
    const Eigen::VectorXcd reference = out.table * out.unbalance;
    // Run 0 is the reference without weights, so trial run r is stored at runs[r + 1] from here
    // on.
    out.job.runs.push_back({reference + slow, {}});
    std::uniform_int_distribution<int> plane(0, c.planes - 1);
    std::uniform_real_distribution<double> grams(5.0, 40.0);
    std::uniform_real_distribution<double> angle(0.0, 360.0);
    for (int r = 0; r < c.trialRuns; ++r) {
        GeneralRun run;
        // The first N runs put a weight in plane r, so that the runs span every plane.
        if (r < c.planes)
            run.weights.push_back({r, grams(g), angle(g)});
        // Starts from the pieces already placed, so the fixed weight counts towards piecesPerRun:
        // with 2 pieces, run 0 gets plane 0 and one random piece. That piece may fall in plane 0
        // too, so a plane can hold several weights in one run.
        for (int p = static_cast<int>(run.weights.size()); p < c.piecesPerRun; ++p)
            run.weights.push_back({plane(g), grams(g), angle(g)});
        out.job.runs.push_back(run);
    }
    // The readings can be made only after the weights of all runs are in place, because what is on
    // the rotor in a run is worked out from the whole job, including whether trial weights stay
    // on.
    const Eigen::MatrixXcd onRotor = WeightsOnRotor(out.job);
    // A plain transpose, not the adjoint: conjugating the weights would turn every angle the other
    // way.
    for (int r = 0; r < c.trialRuns; ++r)
        out.job.runs[r + 1].readings = reference + out.table * onRotor.row(r).transpose() + slow;
    // Tolerances weigh the sensors against each other. Exact readings agree with one another, so
    // here they must not move the answer; they make a difference only once noise is added.
    if (c.tolerances) {
        Eigen::VectorXd t(c.readings);
        std::uniform_real_distribution<double> tolerance(0.5, 3.0);
        for (int i = 0; i < c.readings; ++i)
            t(i) = tolerance(g);
        out.job.tolerances = t;
    }
    return out;
}

// The refusal and sensor unit tests take Sizes[2] by index and rely on its 2 planes, 4 readings
// and 2 trial runs with weights taken off, so new rows belong after it. The names become test
// names and must be unique.
const SizeCase Sizes[] = {
    {"OnePlaneOneSensor", 1, 1, 1, false, false, false, 1},
    {"OnePlaneTwoSensorsThreeTrials", 1, 2, 3, false, false, false, 1},
    {"TwoPlanesFourSensors", 2, 4, 2, false, false, false, 1},
    {"TwoPlanesFourSensorsTwoSpeeds", 2, 8, 2, false, false, false, 1},
    {"TwoPlanesWeightsLeftOn", 2, 4, 3, true, false, false, 1},
    {"ThreePlanesSquare", 3, 3, 3, false, false, false, 1},
    {"ThreePlanesSeveralPiecesARun", 3, 6, 5, false, false, false, 3},
    {"FourPlanesEightReadingsSlowRoll", 4, 8, 4, false, true, false, 2},
    {"FivePlanesToleranceWeighed", 5, 10, 7, true, false, true, 2},
    {"EightPlanesSquare", 8, 8, 8, false, false, false, 1},
    {"EightPlanesSixteenReadings", 8, 16, 8, false, false, false, 1},
    {"EightPlanesFortyEightReadingsLeftOn", 8, 48, 12, true, true, true, 2},
};

class GeneralSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(GeneralSizeTest, RecoversTableAndCorrectionByConstruction) {
    const SizeCase& c = GetParam();
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        const Construction made = Construct(c, seed);
        const GeneralOutcome out = SolveGeneralJob(made.job);
        ASSERT_EQ(out.status, GeneralStatus::Results) << "seed " << seed;
        EXPECT_LE((out.table - made.table).norm(), 1e-9 * made.table.norm()) << "seed " << seed;
        // The sum is compared with 0 because the correction is the unbalance with its sign turned.
        EXPECT_LE((out.correction + made.unbalance).norm(), 1e-9 * made.unbalance.norm())
            << "seed " << seed;
        const Eigen::VectorXcd reference = made.table * made.unbalance;
        EXPECT_LE(out.residual.norm(), 1e-9 * reference.norm()) << "seed " << seed;
        // As many runs as planes determine the table with nothing left over, so there is no misfit
        // to report. Three trial runs on one plane leave two spare and must give one.
        EXPECT_EQ(out.fit.has_value(), c.trialRuns > c.planes);
        if (out.fit) {
            EXPECT_LE(out.fit->misfit.maxCoeff(), 1e-9 * reference.norm());
        }
        ASSERT_EQ(out.grams.size(), static_cast<std::size_t>(c.planes));
        for (int k = 0; k < c.planes; ++k) {
            // C = m·e^(−iF): the grams and the angle say the same as the complex weight.
            const Complex back = std::polar(out.grams[k], -out.angleDegrees[k] / DegreesPerRadian);
            EXPECT_NEAR(std::abs(back - out.correction(k)), 0.0, 1e-9 * out.grams[k]);
            // The range is half open, so a weight at the top of the rotor is reported as 0 and
            // never as 360.
            EXPECT_GE(out.angleDegrees[k], 0.0);
            EXPECT_LT(out.angleDegrees[k], 360.0);
        }
        EXPECT_GE(out.conditionNumber, 1.0);
    }
}

// With noise the answers are not known, but a least-squares solution satisfies the normal
// equations' condition Aᴴ·(A·x − b) = 0 (computed here, never used to solve), and so does
// the pseudo-inverse's solution by a singular value decomposition, which must agree.
TEST_P(GeneralSizeTest, NoisyReadingsGiveTheLeastSquaresAnswer) {
    const SizeCase& c = GetParam();
    Construction made = Construct(c, 77);
    std::mt19937_64 g(78);
    // Every run, the reference included, gets its own errors of up to 5 % in amplitude and 0.05
    // rad in phase at each sensor, so the equations no longer agree exactly.
    for (GeneralRun& run : made.job.runs) {
        for (Eigen::Index i = 0; i < run.readings.size(); ++i)
            run.readings(i) *=
                std::polar(1.0 + 0.05 * (2.0 * std::generate_canonical<double, 53>(g) - 1.0),
                           0.05 * (2.0 * std::generate_canonical<double, 53>(g) - 1.0));
    }
    const GeneralOutcome out = SolveGeneralJob(made.job);
    ASSERT_EQ(out.status, GeneralStatus::Results);

    // The table fit is W·Tᵀ = D, with one row per trial run and one column per sensor in D. The
    // tolerances are left out because each sensor's column is solved on its own, and dividing it
    // by a constant does not change its solution.
    const Eigen::MatrixXcd w = WeightsOnRotor(made.job);
    Eigen::MatrixXcd d(w.rows(), made.table.rows());
    for (Eigen::Index r = 0; r < w.rows(); ++r)
        d.row(r) = (made.job.runs[r + 1].readings - made.job.runs[0].readings).transpose();
    const Eigen::MatrixXcd tableT = out.table.transpose();
    EXPECT_LE((w.adjoint() * (w * tableT - d)).norm(), 1e-9 * w.norm() * w.norm() * tableT.norm());
    const Eigen::MatrixXcd bySvd = w.jacobiSvd(Eigen::ComputeThinU | Eigen::ComputeThinV).solve(d);
    EXPECT_LE((bySvd - tableT).norm(), 1e-9 * tableT.norm());

    // The correction solves T·C = −(V(0) − slow roll). Unlike the differences above, the reference
    // still contains the slow roll, so it has to be taken off before the sign is turned.
    Eigen::MatrixXcd a = out.table;
    Eigen::VectorXcd b = made.job.runs[0].readings;
    if (made.job.slowRoll)
        b -= *made.job.slowRoll;
    b = -b;
    if (made.job.tolerances) {
        // Both sides of a sensor's equation are divided by its tolerance, so a sensor at 0.5
        // weighs 6 times one at 3.0 in the residual and 36 times in its square. In a square job
        // this would change nothing.
        for (Eigen::Index i = 0; i < a.rows(); ++i) {
            a.row(i) /= (*made.job.tolerances)(i);
            b(i) /= (*made.job.tolerances)(i);
        }
    }
    const Eigen::VectorXcd x = a.jacobiSvd(Eigen::ComputeThinU | Eigen::ComputeThinV).solve(b);
    EXPECT_LE((x - out.correction).norm(), 1e-9 * x.norm());
    EXPECT_LE((a.adjoint() * (a * out.correction - b)).norm(), 1e-9 * a.norm() * b.norm());
}

INSTANTIATE_TEST_SUITE_P(Sizes, GeneralSizeTest, ::testing::ValuesIn(Sizes),
                         [](const auto& info) { return info.param.name; });

// The calculator's default sheet as a general job with the trial weights of 100 g at 0°:
// the correction in grams equals the calculator's in % of the trial weight, and its angle F.
TEST(GeneralJobTest, DefaultSheetEqualsTheCalculator) {
    JobOutcome outcome;
    const BalancingJob calculator = test::DefaultSheetJob(outcome);
    ASSERT_EQ(outcome.status, JobStatus::Results);
    GeneralJob job;
    job.planes = 3;
    for (int run = 0; run < RunCount; ++run) {
        GeneralRun r;
        r.readings.resize(PlaneCount);
        // The sheet's phases go to std::polar as they are, so they are in radians, unlike the
        // degrees of a weight's angle.
        for (int d = 0; d < PlaneCount; ++d)
            r.readings(d) =
                std::polar(calculator.sheet.Amplitude[run][d], calculator.sheet.Phase[run][d]);
        // Run 1 loads plane 0, run 2 plane 1 and so on. With 100 g each, per cent of the trial
        // weight and grams are the same number: 37 % is 37 g.
        if (run > 0)
            r.weights.push_back({run - 1, 100.0, 0.0});
        job.runs.push_back(r);
    }
    const GeneralOutcome out = SolveGeneralJob(job);
    ASSERT_EQ(out.status, GeneralStatus::Results);
    for (int k = 0; k < PlaneCount; ++k) {
        EXPECT_NEAR(out.grams[k], outcome.result.mass[k], 1e-9 * outcome.result.mass[k])
            << "plane " << k + 1;
        // An absolute limit, since a relative one would shrink to nothing for an angle near 0°.
        EXPECT_NEAR(out.angleDegrees[k], outcome.result.angle[k], 1e-8) << "plane " << k + 1;
    }
}

// A sensor's unit changes neither the correction nor the condition figure.
TEST(GeneralJobTest, SensorUnitChangesNothing) {
    const Construction made = Construct(Sizes[2], 5);
    // The factor must reach the sensor in every run, the reference too, or the differences between
    // runs would mix two units. With exact readings the correction would survive any scaling of a
    // row; the condition number is what shows that the solver evens out the sensors' scales.
    GeneralJob scaled = made.job;
    for (GeneralRun& run : scaled.runs)
        run.readings(1) *= 1000.0;
    const GeneralOutcome a = SolveGeneralJob(made.job);
    const GeneralOutcome b = SolveGeneralJob(scaled);
    ASSERT_EQ(a.status, GeneralStatus::Results);
    ASSERT_EQ(b.status, GeneralStatus::Results);
    EXPECT_LE((a.correction - b.correction).norm(), 1e-9 * a.correction.norm());
    EXPECT_NEAR(a.conditionNumber, b.conditionNumber, 1e-9 * a.conditionNumber);
}

// spoil changes a valid job in place. It is a plain function pointer, so the lambdas in the table
// cannot capture anything.
struct RefusalCase {
    std::string name;
    void (*spoil)(GeneralJob&);
    GeneralStatus expected;
};

// The entries are written for the job of Sizes[2], and their plane numbers, run indices and vector
// lengths hold only for that shape. Each one is meant to break a single rule, so that the status
// can be traced to it.
const RefusalCase Refusals[] = {
    {"NoPlanes", [](GeneralJob& j) { j.planes = 0; }, GeneralStatus::InvalidShape},
    {"NinePlanes", [](GeneralJob& j) { j.planes = 9; }, GeneralStatus::InvalidShape},
    {"ReadingsOfAnotherLength", [](GeneralJob& j) { j.runs[1].readings.conservativeResize(3); },
     GeneralStatus::InvalidShape},
    {"FewerTrialRunsThanPlanes", [](GeneralJob& j) { j.runs.pop_back(); },
     GeneralStatus::InvalidShape},
    {"TrialRunWithoutWeights", [](GeneralJob& j) { j.runs[2].weights.clear(); },
     GeneralStatus::InvalidShape},
    {"WeightInNoPlane", [](GeneralJob& j) { j.runs[1].weights[0].plane = 2; },
     GeneralStatus::InvalidShape},
    {"NegativeGrams", [](GeneralJob& j) { j.runs[1].weights[0].grams = -1.0; },
     GeneralStatus::InvalidShape},
    {"ReadingNotFinite", [](GeneralJob& j) { j.runs[0].readings(0) = Complex(std::nan(""), 0.0); },
     GeneralStatus::InvalidShape},
    {"ToleranceZero",
     [](GeneralJob& j) {
         // The length is right for the 4 readings, so the zero alone causes the refusal.
         j.tolerances = Eigen::VectorXd::Ones(4);
         (*j.tolerances)(2) = 0.0;
     },
     GeneralStatus::InvalidShape},
    {"SlowRollOfAnotherLength", [](GeneralJob& j) { j.slowRoll = Eigen::VectorXcd::Zero(2); },
     GeneralStatus::InvalidShape},
    {"BothRunsInOnePlane",
     [](GeneralJob& j) {
         // Run 1 already has its weight in plane 0, so plane 1 is never loaded and its column of
         // the weights is zero.
         j.runs[2].weights = {{0, 30.0, 90.0}};
     },
     GeneralStatus::WeightsDoNotSpan},
    {"RunsProportional",
     [](GeneralJob& j) {
         // Both planes are loaded, but run 2 is run 1 times one complex factor, twice the grams
         // turned by 30°, so the two runs carry the information of one.
         j.runs[1].weights = {{0, 10.0, 0.0}, {1, 10.0, 0.0}};
         j.runs[2].weights = {{0, 20.0, 30.0}, {1, 20.0, 30.0}};
     },
     GeneralStatus::WeightsDoNotSpan},
    {"SensorsBlindToPlaneTwo",
     [](GeneralJob& j) {
         // Every reading moves the same in runs 1 and 2 per gram: the planes look alike.
         for (int r = 1; r <= 2; ++r) {
             // The weights do span the planes here, 10 g in each in turn, so the refusal can come
             // only from the table: every entry is (1 + 0.5i) / 10 = 0.1 + 0.05i, which makes its
             // two columns equal.
             j.runs[r].weights = {{r - 1, 10.0, 0.0}};
             j.runs[r].readings =
                 j.runs[0].readings + Eigen::VectorXcd::Constant(4, Complex(1.0, 0.5));
         }
     },
     GeneralStatus::TableDeficient},
};

class GeneralRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(GeneralRefusalTest, SaysWhatIsWrong) {
    GeneralJob job = Construct(Sizes[2], 3).job;
    // The job has to solve before it is spoilt, otherwise the refusal would not prove anything
    // about the change.
    ASSERT_EQ(SolveGeneralJob(job).status, GeneralStatus::Results);
    GetParam().spoil(job);
    EXPECT_EQ(SolveGeneralJob(job).status, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Refusals, GeneralRefusalTest, ::testing::ValuesIn(Refusals),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace rotekar::advice
