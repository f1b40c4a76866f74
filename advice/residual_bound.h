// Bounds on the unbalance the check run leaves, plane by plane, that hold for every set of
// readings within the stated accuracy: the check run's and those of the influence table.
//
// The residual u = −W solves V(c) + C·W = 0, C(·, k) = (V(k + 1) − V₀(1)) / m(k), V₀(1) the
// table's run 1 (job_readings.h). Written on the five readings themselves, x(k) = W(k) / m(k):
//
//     K·y = e,   K = | V(c)  V₀(1)  V(2)  V(3)  V(4) |   (three rows, one per sensor)
//                    |  1      0     0     0     0   |
//                    |  0      1     1     1     1   |,   y = (1, −Σx, x1, x2, x3), e = (0, 0, 0,
//                    1, 0),
//
// so that V₀(1)'s error enters once and not once per influence. As for the correction
// (correction_bound.h): with the readings' errors |δK| ≤ ε·|K| (the last two rows exact) and
// P = |K⁻¹|·E, E = ε·|K|, the true y' obeys, when the spectral radius ρ(P) < 1,
//
//     |y' − y| ≤ (I − P)⁻¹·P·|y|   componentwise,
//
// and the true residual of plane k lies within |x(k)|·m(k)·r(k) ± that change of x(k) times
// m(k)·r(k) g·mm. For ρ(P) ≥ 1 no bound is claimed.
//
// ε is relative to the reading as measured (ReadingRelativeError, advice_settings.h); the
// bound is homogeneous of degree 0 in the readings, so it holds under either reading of the
// accuracy.
#pragma once

#include <array>
#include <optional>

#include "advice_settings.h"
#include "job_readings.h"

namespace rotekar::advice {

struct ResidualBound {
    double readingError = 0.0; // ε
    double spectralRadius = 0.0;
    bool holds = false; // ρ(P) < 1 − SpectralRadiusMargin
    // With holds: the true residual lies within these, in units of mass at the trial radius.
    std::array<double, PlaneCount> lowest{};
    std::array<double, PlaneCount> highest{};
};

// The residual's bounds from the job's readings and the check run, each reading off by at
// most `readingError` of itself as read.
ResidualBound BoundResidual(const JobReadings& readings, const ComplexVector& check,
                            double readingError);

} // namespace rotekar::advice
