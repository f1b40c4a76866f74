#include "complex_job.h"

#include <cmath>

#include "polar.h"

namespace rotekar::advice {

namespace {

Complex ToComplex(PolarValue value) {
    const Components c = ToComponents(value);
    return {c.x, c.y};
}

} // namespace

ComplexMatrix InfluenceMatrix(const InfluenceTable& table) {
    ComplexMatrix m;
    for (int d = 0; d < PlaneCount; ++d) {
        for (int i = 0; i < PlaneCount; ++i)
            m(d, i) = ToComplex(table.T[d][i]);
    }
    return m;
}

ComplexVector RunVector(const ReadingSheet& sheet, int run) {
    ComplexVector v;
    for (int p = 0; p < PlaneCount; ++p)
        v(p) = ToComplex({sheet.Amplitude[run - 1][p], sheet.Phase[run - 1][p]});
    return v;
}

Complex WeightVector(double trialFraction, double angleDegrees) {
    const double angle = angleDegrees / DegreesPerRadian;
    return {trialFraction * std::cos(angle), -trialFraction * std::sin(angle)};
}

} // namespace rotekar::advice
