#include "residual.h"

#include <cmath>

#include "complex_job.h"
#include "polar.h"

namespace rotekar::advice {

std::array<PlaneResidual, PlaneCount>
PredictResidual(const InfluenceTable& table, const ReadingSheet& sheet,
                const std::array<PlaneWeights, PlaneCount>& weights,
                const AdviceSettings& settings) {
    ComplexVector fitted = ComplexVector::Zero();
    for (int k = 0; k < PlaneCount; ++k) {
        // A fitted mass in its shown unit, as a fraction of the trial weight.
        const double trialWeight = MassPerPercent(settings, k) * 100.0;
        for (const FittedWeight& w : weights[k].fitted)
            fitted(k) += WeightVector(w.mass / trialWeight, w.angleDegrees);
    }
    const ComplexVector left = RunVector(sheet, 1) + InfluenceMatrix(table) * fitted;

    std::array<PlaneResidual, PlaneCount> residual;
    for (int d = 0; d < PlaneCount; ++d) {
        PlaneResidual& r = residual[d];
        r.amplitude = std::abs(left(d));
        double phase = std::arg(left(d)) * DegreesPerRadian;
        if (phase < 0.0)
            phase += 360.0;
        if (phase >= 360.0) // a tiny negative angle
            phase = 0.0;
        const double before = sheet.Amplitude[0][d];
        if (r.amplitude > RoundingResidualShare * before)
            r.phaseDegrees = phase;
        if (before > 0.0)
            r.percentOfRunOne = r.amplitude / before * 100.0;
    }
    return residual;
}

} // namespace rotekar::advice
