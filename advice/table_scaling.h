// Tables with each sensor's unit taken out: row d divided by its largest magnitude, so that
// writing a plane's amplitudes in µm instead of 0.1 mm changes nothing judged on the table.
// Scaling first also keeps tables of 1e-160 or 1e+160 inside the double range, where their
// determinant or inverse would not be.
#pragma once

#include <Eigen/Core>

#include "complex_job.h"

namespace rotekar::advice {

// Rows of zeros stay as they are. Dividing (rather than multiplying by the reciprocal)
// keeps rows of subnormal numbers finite.
template <typename Matrix> Matrix ScaleRows(Matrix m) {
    for (Eigen::Index d = 0; d < m.rows(); ++d) {
        const double largest = m.row(d).cwiseAbs().maxCoeff();
        if (largest > 0.0)
            m.row(d) /= largest;
    }
    return m;
}

// Rows scaled, then each column divided by its largest magnitude: what neither a sensor unit
// nor the size of a trial weight changes, for judging whether trial runs are dependent.
ComplexMatrix Equilibrate(const ComplexMatrix& table);

} // namespace rotekar::advice
