#include "plane_separation.h"

#include <algorithm>
#include <cmath>

#include <Eigen/LU>
#include <Eigen/SVD>

#include "complex_job.h"
#include "table_scaling.h"

namespace rotekar::advice {

PlaneSeparation JudgeSeparation(const InfluenceTable& table) {
    PlaneSeparation s;
    const ComplexMatrix t = InfluenceMatrix(table);
    const Eigen::Vector3d sigma = Eigen::JacobiSVD<ComplexMatrix>(t).singularValues();
    for (int k = 0; k < PlaneCount; ++k)
        s.singularValues[k] = sigma(k);
    if (sigma(PlaneCount - 1) > 0.0)
        s.conditionNumber = sigma(0) / sigma(PlaneCount - 1);

    const ComplexMatrix equilibrated = Equilibrate(t);
    const Eigen::JacobiSVD<ComplexMatrix> svd(equilibrated,
                                              Eigen::ComputeFullU | Eigen::ComputeFullV);
    const Eigen::Vector3d scaled = svd.singularValues();
    for (int k = 0; k < PlaneCount; ++k) {
        s.runShares[k] = std::abs(svd.matrixV()(k, PlaneCount - 1));
        s.planeShares[k] = std::abs(svd.matrixU()(k, PlaneCount - 1));
    }
    s.dependent = !(scaled(PlaneCount - 1) > DependenceTolerance * scaled(0));
    if (s.dependent)
        return s;

    // Skeel's figure is the same for the row-scaled table, which stays inside the double
    // range whatever the units.
    const ComplexMatrix rows = ScaleRows(t);
    const Eigen::Matrix3d inverse = rows.partialPivLu().inverse().cwiseAbs();
    const double figure = (inverse * rows.cwiseAbs()).rowwise().sum().maxCoeff();
    if (std::isfinite(figure))
        s.componentwiseCondition = figure;
    return s;
}

std::vector<int> DominantEntries(const std::array<double, PlaneCount>& shares) {
    const double largest = *std::max_element(shares.begin(), shares.end());
    std::vector<int> entries;
    for (int k = 0; k < PlaneCount; ++k) {
        if (largest > 0.0 && shares[k] >= DominantShareOfLargest * largest)
            entries.push_back(k + 1);
    }
    return entries;
}

} // namespace rotekar::advice
