#include "correction_bound.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include <Eigen/Eigenvalues>
#include <Eigen/LU>

#include "complex_job.h"
#include "polar.h"
#include "table_scaling.h"

namespace rotekar::advice {

namespace {

constexpr int Unknowns = RunCount; // 1 − ΣW and the three weights

using ReadingMatrix = Eigen::Matrix<Complex, Unknowns, Unknowns>;
using RealMatrix = Eigen::Matrix<double, Unknowns, Unknowns>;
using RealVector = Eigen::Matrix<double, Unknowns, 1>;

ReadingMatrix Readings(const ReadingSheet& sheet) {
    ReadingMatrix k;
    for (int r = 0; r < RunCount; ++r) {
        k.block<PlaneCount, 1>(0, r) = RunVector(sheet, r + 1);
        k(PlaneCount, r) = 1.0;
    }
    return ScaleRows(k);
}

} // namespace

CorrectionBound BoundCorrection(const ReadingSheet& sheet, double readingError) {
    CorrectionBound b;
    b.readingError = readingError;
    const ReadingMatrix k = Readings(sheet);
    const Eigen::PartialPivLU<ReadingMatrix> lu(k);
    Eigen::Matrix<Complex, Unknowns, 1> last = Eigen::Matrix<Complex, Unknowns, 1>::Zero();
    last(PlaneCount) = 1.0;
    const RealVector u = lu.solve(last).cwiseAbs();
    RealMatrix error = readingError * k.cwiseAbs();
    error.row(PlaneCount).setZero();
    const RealMatrix p = lu.inverse().cwiseAbs() * error;
    if (!p.allFinite() || !u.allFinite()) {
        b.spectralRadius = INFINITY;
        return b;
    }
    for (int r = 1; r < RunCount; ++r)
        b.runShift[r - 1] = (p.col(r) * u(r)).tail<PlaneCount>().maxCoeff();

    b.spectralRadius = Eigen::EigenSolver<RealMatrix>(p, false).eigenvalues().cwiseAbs().maxCoeff();
    b.holds = b.spectralRadius < 1.0 - SpectralRadiusMargin;
    if (!b.holds)
        return b;
    const RealVector change = (RealMatrix::Identity() - p).partialPivLu().solve(p * u);
    for (int plane = 0; plane < PlaneCount; ++plane) {
        PlaneBound& pb = b.planes[plane];
        pb.change = std::max(0.0, change(plane + 1));
        const double weight = u(plane + 1);
        if (weight > 0.0) {
            pb.relative = pb.change / weight;
            if (pb.change < weight)
                pb.angleDegrees = std::asin(pb.change / weight) * DegreesPerRadian;
        }
    }
    return b;
}

} // namespace rotekar::advice
