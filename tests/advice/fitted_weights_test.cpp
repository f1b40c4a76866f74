// The fitted pieces as the weight vector a check run is judged with: pieces of one plane add
// up, mass w at result angle θ acts as w·e^(−iθ) (the result angle turns against the phase),
// and pieces given, even none, stand instead of the advised weights.
#include <gtest/gtest.h>

#include <complex>
#include <vector>

#include "fitted_weights.h"

namespace rotekar::advice {
namespace {

constexpr double Degree = 3.14159265358979323846 / 180.0;

struct PiecesCase {
    const char* name;
    std::vector<FittedPiece> pieces;
    std::array<Complex, PlaneCount> weights;
};

const PiecesCase kPieces[] = {
    {"None", {}, {}},
    {"QuarterTurnIsMinusI", {{2, 10.0, 90.0}}, {Complex{}, Complex(0.0, -10.0), Complex{}}},
    {"ThirtyDegrees",
     {{1, 10.0, 30.0}},
     {Complex(10.0 * std::cos(30.0 * Degree), -10.0 * std::sin(30.0 * Degree)), Complex{},
      Complex{}}},
    {"OppositePiecesCancel", {{1, 5.0, 0.0}, {1, 5.0, 180.0}}, {}},
    {"PiecesOfOnePlaneAdd",
     {{3, 3.0, 0.0}, {3, 4.0, 90.0}, {1, 2.0, 0.0}},
     {Complex(2.0, 0.0), Complex{}, Complex(3.0, -4.0)}},
    {"AngleBeyondOneTurn", {{2, 1.0, 450.0}}, {Complex{}, Complex(0.0, -1.0), Complex{}}},
};

TEST(FittedWeights, PiecesPerPlane) {
    for (const PiecesCase& c : kPieces) {
        const ComplexVector w = WeightsOfPieces(c.pieces);
        for (int k = 0; k < PlaneCount; ++k) {
            EXPECT_NEAR(w(k).real(), c.weights[k].real(), 1e-12) << c.name << " plane " << k + 1;
            EXPECT_NEAR(w(k).imag(), c.weights[k].imag(), 1e-12) << c.name << " plane " << k + 1;
        }
    }
}

// A job whose exact correction is 50 % of a 20 g trial weight at 0° in every plane.
JobOutcome HalfTrialWeight() {
    JobOutcome outcome;
    outcome.result.mass = {50.0, 50.0, 50.0};
    outcome.result.angle = {0.0, 0.0, 0.0};
    return outcome;
}

struct OnRotorCase {
    const char* name;
    std::optional<std::vector<FittedPiece>> fitted;
    std::array<Complex, PlaneCount> weights;
};

const OnRotorCase kOnRotor[] = {
    {"NotSaidIsTheCorrection",
     std::nullopt,
     {Complex(10.0, 0.0), Complex(10.0, 0.0), Complex(10.0, 0.0)}},
    {"NothingFittedIsNothing", std::vector<FittedPiece>{}, {}},
    {"PiecesGivenStand",
     std::vector<FittedPiece>{{1, 4.0, 90.0}},
     {Complex(0.0, -4.0), Complex{}, Complex{}}},
};

TEST(FittedWeights, GivenPiecesStandInsteadOfTheAdvice) {
    AdviceSettings settings;
    settings.trialGrams = std::array<double, PlaneCount>{20.0, 20.0, 20.0};
    for (const OnRotorCase& c : kOnRotor) {
        const ComplexVector w = WeightsOnRotor(c.fitted, HalfTrialWeight(), std::nullopt, settings);
        for (int k = 0; k < PlaneCount; ++k) {
            EXPECT_NEAR(w(k).real(), c.weights[k].real(), 1e-12) << c.name << " plane " << k + 1;
            EXPECT_NEAR(w(k).imag(), c.weights[k].imag(), 1e-12) << c.name << " plane " << k + 1;
        }
    }
}

} // namespace
} // namespace rotekar::advice
