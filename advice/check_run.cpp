#include "check_run.h"

#include "polar.h"
#include "unit_influence.h"

namespace rotekar::advice {

ComplexVector PredictedCheckRun(const ComplexVector& runOne, const ComplexMatrix& perUnit,
                                const ComplexVector& fitted) {
    return runOne + perUnit * fitted;
}

std::array<PlaneCheck, PlaneCount> CompareCheckRun(const ComplexVector& runOne,
                                                   const ComplexMatrix& perUnit,
                                                   const ComplexVector& fitted,
                                                   const ComplexVector& check) {
    const ComplexVector predicted = PredictedCheckRun(runOne, perUnit, fitted);
    std::array<PlaneCheck, PlaneCount> planes;
    for (int d = 0; d < PlaneCount; ++d) {
        PlaneCheck& p = planes[d];
        p.predictedAmplitude = std::abs(predicted(d));
        p.predictedPhaseDegrees = FullCircle(std::arg(predicted(d)) * DegreesPerRadian);
        p.measuredAmplitude = std::abs(check(d));
        p.measuredPhaseDegrees = FullCircle(std::arg(check(d)) * DegreesPerRadian);
        const double before = std::abs(runOne(d));
        if (before > 0.0) {
            p.predictedPercent = p.predictedAmplitude / before * 100.0;
            p.measuredPercent = p.measuredAmplitude / before * 100.0;
        }
    }
    return planes;
}

} // namespace rotekar::advice
