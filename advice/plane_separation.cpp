#include "plane_separation.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include <Eigen/SVD>

#include "complex_job.h"
#include "polar.h"

namespace rotekar::advice {

double ReadingRelativeError(const Accuracy& accuracy) {
    // |(1 + a) e^(iβ) − 1| grows with β and, since cos β ≤ 1, is largest at a = +A.
    const double scale = 1.0 + accuracy.amplitudePercent / 100.0;
    const double angle = accuracy.phaseDegrees / DegreesPerRadian;
    return std::abs(std::polar(scale, angle) - 1.0);
}

PlaneSeparation JudgeSeparation(const InfluenceTable& table, const ReadingSheet& sheet,
                                const Accuracy& accuracy) {
    PlaneSeparation s;
    const ComplexMatrix t = InfluenceMatrix(table);
    const Eigen::JacobiSVD<ComplexMatrix> svd(t, Eigen::ComputeFullU | Eigen::ComputeFullV);
    const Eigen::Vector3d sigma = svd.singularValues();
    for (int k = 0; k < PlaneCount; ++k) {
        s.singularValues[k] = sigma(k);
        s.runShares[k] = std::abs(svd.matrixV()(k, PlaneCount - 1));
        s.planeShares[k] = std::abs(svd.matrixU()(k, PlaneCount - 1));
    }
    const double largest = sigma(0);
    const double smallest = sigma(PlaneCount - 1);

    s.readingError = ReadingRelativeError(accuracy);
    s.runOneError = s.readingError;
    double boundSquares = 0.0;
    for (int d = 0; d < PlaneCount; ++d) {
        for (int i = 0; i < PlaneCount; ++i) {
            const double e = sheet.Amplitude[i + 1][d] + sheet.Amplitude[0][d];
            boundSquares += e * e;
        }
    }
    const double tableErrorNorm = s.readingError * std::sqrt(boundSquares);
    s.singularityNotExcluded = !(tableErrorNorm < smallest);
    if (largest > 0.0)
        s.tableError = tableErrorNorm / largest;
    if (smallest > 0.0) {
        s.conditionNumber = largest / smallest;
        s.firstOrderBound = *s.conditionNumber * (*s.tableError + s.runOneError);
    }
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
