#include "residual_bound.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Eigenvalues>
#include <Eigen/LU>

#include "correction_bound.h"
#include "table_scaling.h"

namespace rotekar::advice {

namespace {

constexpr int Columns = 5; // V(c), V₀(1), V(2), V(3), V(4)

using ReadingMatrix = Eigen::Matrix<Complex, Columns, Columns>;
using RealMatrix = Eigen::Matrix<double, Columns, Columns>;
using RealVector = Eigen::Matrix<double, Columns, 1>;

ReadingMatrix Readings(const JobReadings& readings, const ComplexVector& check) {
    ReadingMatrix k = ReadingMatrix::Zero();
    k.block<PlaneCount, 1>(0, 0) = check;
    k.block<PlaneCount, 1>(0, 1) = readings.ownTrialRuns ? readings.runOne : readings.tableRunOne;
    for (int r = 0; r < PlaneCount; ++r)
        k.block<PlaneCount, 1>(0, r + 2) = readings.trialRuns[r];
    k(PlaneCount, 0) = 1.0;
    for (int c = 1; c < Columns; ++c)
        k(PlaneCount + 1, c) = 1.0;
    // A sensor's unit changes neither P nor ρ: scaling only keeps the numbers in range.
    return ScaleRows(k);
}

} // namespace

ResidualBound BoundResidual(const JobReadings& readings, const ComplexVector& check,
                            double readingError) {
    ResidualBound b;
    b.readingError = readingError;
    b.spectralRadius = INFINITY;
    const ReadingMatrix k = Readings(readings, check);
    const Eigen::FullPivLU<ReadingMatrix> lu(k);
    if (!lu.isInvertible())
        return b;
    Eigen::Matrix<Complex, Columns, 1> e = Eigen::Matrix<Complex, Columns, 1>::Zero();
    e(PlaneCount) = 1.0;
    const RealVector y = lu.solve(e).cwiseAbs();
    RealMatrix error = readingError * k.cwiseAbs();
    error.bottomRows<2>().setZero();
    const RealMatrix p = lu.inverse().cwiseAbs() * error;
    if (!p.allFinite() || !y.allFinite())
        return b;
    b.spectralRadius = Eigen::EigenSolver<RealMatrix>(p, false).eigenvalues().cwiseAbs().maxCoeff();
    b.holds = b.spectralRadius < 1.0 - SpectralRadiusMargin;
    if (!b.holds)
        return b;
    const RealVector change = (RealMatrix::Identity() - p).partialPivLu().solve(p * y);
    for (int plane = 0; plane < PlaneCount; ++plane) {
        const double x = y(plane + 2);
        const double dx = std::max(0.0, change(plane + 2));
        b.lowest[plane] = std::max(0.0, x - dx) * readings.trialMass[plane];
        b.highest[plane] = (x + dx) * readings.trialMass[plane];
    }
    return b;
}

} // namespace rotekar::advice
