// The job's vectors as complex numbers, for the linear algebra of the advice. Components
// come from the calculation's own polar operations.
#pragma once

#include <complex>

#include <Eigen/Core>

#include "correction.h"
#include "influence.h"
#include "reading_sheet.h"

namespace rotekar::advice {

using Complex = std::complex<double>;
using ComplexMatrix = Eigen::Matrix3cd;
using ComplexVector = Eigen::Vector3cd;

// T(d, i) in row d, column i, as the job's table holds it.
ComplexMatrix InfluenceMatrix(const InfluenceTable& table);

// The readings of one run (1-4), plane by plane.
ComplexVector RunVector(const ReadingSheet& sheet, int run);

// A weight of the given mass (as a fraction of the trial weight) at a result angle in
// degrees. The result angle is 360° minus the argument of the solution, so the weight's
// direction is e^(−i·angle).
Complex WeightVector(double trialFraction, double angleDegrees);

} // namespace rotekar::advice
