/*
 * Scales a table's rows, then its columns, leaving zero ones alone.
 */
#include "table_scaling.h"

namespace rotekar::advice {

ComplexMatrix Equilibrate(const ComplexMatrix& table) {
    ComplexMatrix m = ScaleRows(table);
    for (Eigen::Index i = 0; i < m.cols(); ++i) {
        const double largest = m.col(i).cwiseAbs().maxCoeff();
        // A column holding a row's peak of 1 is divided by 1, so that peak stays.
        if (largest > 0.0)
            m.col(i) /= largest;
    }
    return m;
}

} // namespace rotekar::advice
