/*
 * Turns readings and influence tables into complex numbers and back, and solves for the weights
 * that cancel the vibration of a run. A measured table is divided by its trial masses and kept as
 * amplitudes and phases; CorrectionFromTable rebuilds the matrix from these, solves it against run
 * 1 and turns the result into masses and angles. Rows are sensors and columns are planes
 * throughout. Of the two solvers, the quick one hands doubtful tables to the SVD one, which alone
 * decides that a table gives no correction.
 */
#include "unit_influence.h"

#include <cmath>

#include <Eigen/SVD>

#include "polar.h"

namespace rotekar::advice {

Complex ReadingVector(double amplitude, double phaseDegrees) {
    return std::polar(amplitude, phaseDegrees / DegreesPerRadian);
}

double FullCircle(double degrees) {
    // fmod keeps the sign of its argument: 725 becomes 5, but −30 stays −30 and needs the turn
    // added to become 330.
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0)
        a += 360.0;
    if (a >= 360.0) // a tiny negative angle rounds up to the full circle
        a = 0.0;
    return a;
}

UnitInfluence InfluencePerUnitMass(const InfluenceTable& table,
                                   const std::array<double, PlaneCount>& trialMass) {
    ComplexMatrix perUnit = InfluenceMatrix(table);
    // Column k holds what plane k's trial weight caused at each sensor, so it takes that plane's
    // mass: a change of 10 from 5 g becomes 2 per gram.
    for (int k = 0; k < PlaneCount; ++k)
        perUnit.col(k) /= trialMass[k];
    return UnitInfluenceFromMatrix(perUnit, trialMass);
}

UnitInfluence UnitInfluenceFromMatrix(const ComplexMatrix& perUnit,
                                      const std::array<double, PlaneCount>& trialMass) {
    UnitInfluence u;
    u.trialMass = trialMass;
    for (int d = 0; d < PlaneCount; ++d) {
        for (int k = 0; k < PlaneCount; ++k) {
            u.amplitude[d][k] = std::abs(perUnit(d, k));
            u.phaseDegrees[d][k] = FullCircle(std::arg(perUnit(d, k)) * DegreesPerRadian);
        }
    }
    return u;
}

ComplexMatrix UnitMatrix(const UnitInfluence& table) {
    ComplexMatrix m;
    for (int d = 0; d < PlaneCount; ++d) {
        for (int k = 0; k < PlaneCount; ++k)
            m(d, k) = ReadingVector(table.amplitude[d][k], table.phaseDegrees[d][k]);
    }
    return m;
}

std::optional<ComplexVector> SolveWeights(const ComplexMatrix& perUnit, const ComplexVector& v) {
    if (!perUnit.allFinite() || !v.allFinite())
        return std::nullopt;
    const Eigen::JacobiSVD<ComplexMatrix> svd(perUnit, Eigen::ComputeFullU | Eigen::ComputeFullV);
    const auto& s = svd.singularValues();
    // Eigen sorts singular values from largest to smallest. The negated comparison also refuses an
    // all-zero matrix and a NaN. With a largest value of 2, a smallest of 2e-12 or less is
    // refused.
    if (!(s(0) > 0.0) || s(PlaneCount - 1) <= SingularRatioLimit * s(0))
        return std::nullopt;
    const ComplexVector w = svd.solve(-v);
    if (!w.allFinite())
        return std::nullopt;
    return w;
}

std::optional<ComplexVector> SolveWeightsQuickly(const ComplexMatrix& perUnit,
                                                 const ComplexVector& v) {
    const ComplexMatrix& c = perUnit;
    // The cofactors: adj(C)(k, i) = cofactor(i, k).
    ComplexMatrix adjugate;
    // The order of the indices carries the cofactors' signs, so swapping the two products in a
    // line would flip that entry.
    adjugate(0, 0) = c(1, 1) * c(2, 2) - c(1, 2) * c(2, 1);
    adjugate(1, 0) = c(1, 2) * c(2, 0) - c(1, 0) * c(2, 2);
    adjugate(2, 0) = c(1, 0) * c(2, 1) - c(1, 1) * c(2, 0);
    adjugate(0, 1) = c(0, 2) * c(2, 1) - c(0, 1) * c(2, 2);
    adjugate(1, 1) = c(0, 0) * c(2, 2) - c(0, 2) * c(2, 0);
    adjugate(2, 1) = c(0, 1) * c(2, 0) - c(0, 0) * c(2, 1);
    adjugate(0, 2) = c(0, 1) * c(1, 2) - c(0, 2) * c(1, 1);
    adjugate(1, 2) = c(0, 2) * c(1, 0) - c(0, 0) * c(1, 2);
    adjugate(2, 2) = c(0, 0) * c(1, 1) - c(0, 1) * c(1, 0);
    const Complex determinant =
        c(0, 0) * adjugate(0, 0) + c(0, 1) * adjugate(1, 0) + c(0, 2) * adjugate(2, 0);
    // adj(C) / det C is the inverse, so this is ‖C‖·‖C⁻¹‖ without forming it; the identity gives
    // √3·√3 = 3. A zero determinant makes it infinite or NaN, and the negated test below catches
    // both.
    const double condition = c.norm() * adjugate.norm() / std::abs(determinant);
    if (!(condition < QuickConditionLimit))
        return SolveWeights(perUnit, v);
    // One complex division, not three.
    const ComplexVector w = (adjugate * v) * (-1.0 / determinant);
    if (!w.allFinite())
        return SolveWeights(perUnit, v);
    return w;
}

MassCorrection ToMassCorrection(const ComplexVector& weights) {
    MassCorrection c;
    for (int k = 0; k < PlaneCount; ++k) {
        c.mass[k] = std::abs(weights(k));
        // A zero mass has no direction, so its angle stays empty. The minus sign turns the phase
        // of W into a result angle: a phase of −90 gives 90.
        if (c.mass[k] > 0.0)
            c.angleDegrees[k] = FullCircle(-std::arg(weights(k)) * DegreesPerRadian);
    }
    return c;
}

ComplexVector ToWeightVector(const MassCorrection& correction) {
    ComplexVector w = ComplexVector::Zero();
    for (int k = 0; k < PlaneCount; ++k) {
        if (correction.angleDegrees[k])
            w(k) = std::polar(correction.mass[k], -*correction.angleDegrees[k] / DegreesPerRadian);
    }
    return w;
}

std::optional<MassCorrection> CorrectionFromTable(const UnitInfluence& table,
                                                  const ComplexVector& runOne) {
    const std::optional<ComplexVector> w = SolveWeights(UnitMatrix(table), runOne);
    if (!w)
        return std::nullopt;
    return ToMassCorrection(*w);
}

} // namespace rotekar::advice
