// The rotor's angle scale as the report draws it, checked on simulated rotors: a weight put
// where the drawing shows it (the correction, or the pieces on the positions) cancels run
// 1's vibration; the same drawing with the scale running the other way does not.
//
// The model: the rotor as drawn on the page, turning clockwise (the drawing's arrow). A
// weight of m grams at page direction ψ (counterclockwise from the rightward horizontal) is
// the unbalance m·e^(iψ): moving it counterclockwise, against the rotation, turns its
// vibration the same way, which is how the phase of an instrument that shows the lag grows.
// Plane d reads Σ_k C(d, k)·U(k).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <ostream>

#include "advice_settings.h"
#include "balancing_job.h"
#include "plot_geometry.h"
#include "weight_fitting.h"

namespace rotekar::report {
namespace {

using Complex = std::complex<double>;
constexpr double Radian = 57.29577951308232;
constexpr double TrialGrams = 20.0;

struct RotorCase {
    const char* name;
    std::array<std::array<std::array<double, 2>, 3>, 3> coefficients; // units per gram, degrees
    std::array<std::array<double, 2>, 3> unbalance;                   // grams, page degrees
};

std::ostream& operator<<(std::ostream& out, const RotorCase& c) {
    return out << c.name;
}

Complex Polar(double magnitude, double degrees) {
    return std::polar(magnitude, degrees / Radian);
}

struct Rotor {
    std::array<std::array<Complex, 3>, 3> C;
    std::array<Complex, 3> U;

    explicit Rotor(const RotorCase& c) {
        for (int d = 0; d < 3; ++d) {
            for (int k = 0; k < 3; ++k)
                C[d][k] = Polar(c.coefficients[d][k][0], c.coefficients[d][k][1]);
            U[d] = Polar(c.unbalance[d][0], c.unbalance[d][1]);
        }
    }
    std::array<Complex, 3> Vibration(const std::array<Complex, 3>& u) const {
        std::array<Complex, 3> v{};
        for (int d = 0; d < 3; ++d) {
            for (int k = 0; k < 3; ++k)
                v[d] += C[d][k] * u[k];
        }
        return v;
    }
};

double Norm(const std::array<Complex, 3>& v) {
    return std::sqrt(std::norm(v[0]) + std::norm(v[1]) + std::norm(v[2]));
}

// The four runs read on the rotor, the trial weight at the scale's 0° as drawn.
BalancingJob Measure(const Rotor& rotor, const Dial& scale) {
    BalancingJob job;
    const double trialDirection = PageDirection(scale, 0.0);
    for (int run = 0; run < RunCount; ++run) {
        std::array<Complex, 3> u = rotor.U;
        if (run > 0)
            u[run - 1] += Polar(TrialGrams, trialDirection);
        const auto v = rotor.Vibration(u);
        for (int d = 0; d < 3; ++d) {
            double phase = std::arg(v[d]);
            if (phase < 0)
                phase += TwoPi;
            job.ReadingSheet.Amplitude[run][d] = std::abs(v[d]);
            job.ReadingSheet.Phase[run][d] = phase;
        }
    }
    return job;
}

// Run 1's vibration left after fitting what the drawing on `scale` shows, as a share of it:
// the exact correction, or the pieces split onto 8 positions.
std::array<double, 2> LeftOver(const RotorCase& c, const Dial& scale) {
    const Rotor rotor(c);
    BalancingJob job = Measure(rotor, scale);
    const JobOutcome outcome = job.CalculateCorrection(",");
    EXPECT_EQ(outcome.status, JobStatus::Results);
    advice::AdviceSettings settings;
    settings.trialGrams = std::array<double, PlaneCount>{TrialGrams, TrialGrams, TrialGrams};
    settings.positions = 8;
    const auto weights = advice::FitWeights(outcome.result, settings);

    std::array<Complex, 3> corrected = rotor.U;
    std::array<Complex, 3> fitted = rotor.U;
    for (int p = 0; p < 3; ++p) {
        const double grams = outcome.result.mass[p] / 100.0 * TrialGrams;
        corrected[p] += Polar(grams, PageDirection(scale, outcome.result.angle[p]));
        for (const advice::FittedWeight& piece : weights[p].fitted)
            fitted[p] += Polar(piece.mass, PageDirection(scale, piece.angleDegrees));
    }
    const double runOne = Norm(rotor.Vibration(rotor.U));
    return {Norm(rotor.Vibration(corrected)) / runOne, Norm(rotor.Vibration(fitted)) / runOne};
}

class RotorScaleRuleTest : public ::testing::TestWithParam<RotorCase> {};

TEST_P(RotorScaleRuleTest, WeightsWhereTheDrawingShowsThemCancelRunOne) {
    const auto left = LeftOver(GetParam(), RotorScaleDial({0, 0}));
    EXPECT_LT(left[0], 1e-9) << "the correction as drawn";
    EXPECT_LT(left[1], 1e-9) << "the pieces as drawn";
}

TEST_P(RotorScaleRuleTest, TheScaleRunningTheOtherWayDoesNot) {
    const Dial mirrored{{0, 0}, 90.0, Sense::Counterclockwise};
    const auto left = LeftOver(GetParam(), mirrored);
    EXPECT_GT(left[0], 0.1) << "the correction on a mirrored scale";
    EXPECT_GT(left[1], 0.1) << "the pieces on a mirrored scale";
}

INSTANTIATE_TEST_SUITE_P(Rotors, RotorScaleRuleTest,
                         ::testing::Values(RotorCase{"well_separated",
                                                     {{{{{0.30, 20}, {0.05, 100}, {0.02, 250}}},
                                                       {{{0.04, 300}, {0.25, 60}, {0.06, 10}}},
                                                       {{{0.03, 170}, {0.05, 220}, {0.35, 330}}}}},
                                                     {{{12, 40}, {30, 200}, {8, 310}}}},
                                           RotorCase{"coupled",
                                                     {{{{{0.30, 20}, {0.20, 50}, {0.10, 80}}},
                                                       {{{0.15, 100}, {0.25, 140}, {0.20, 170}}},
                                                       {{{0.05, 250}, {0.15, 280}, {0.30, 300}}}}},
                                                     {{{25, 100}, {10, 10}, {18, 275}}}},
                                           // Every correction a few degrees either side of the
                                           // trial weight, at the top of the scale (F near 0° and
                                           // near 360°): far enough that the mirrored scale misses.
                                           RotorCase{"near_the_trial_weight",
                                                     {{{{{0.30, 0}, {0.02, 0}, {0.01, 0}}},
                                                       {{{0.02, 0}, {0.30, 0}, {0.02, 0}}},
                                                       {{{0.01, 0}, {0.02, 0}, {0.30, 0}}}}},
                                                     {{{10, 262}, {10, 278}, {15, 276}}}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rotekar::report
