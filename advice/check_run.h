// The check run against the vibration the job predicted for it.
//
//   predicted V(p) = V(1) + C·F
//
// V(1) run 1, C the table per unit of mass, F the weights fitted, each piece of mass w at
// result angle θ contributing w·e^(−iθ). Phases are counted as the readings' phases are.
#pragma once

#include <array>
#include <optional>

#include "complex_job.h"

namespace rotekar::advice {

struct PlaneCheck {
    double predictedAmplitude = 0.0;
    double predictedPhaseDegrees = 0.0; // 0 to <360
    double measuredAmplitude = 0.0;
    double measuredPhaseDegrees = 0.0;
    // Amplitudes in percent of run 1 in this plane; none when run 1 read 0 there.
    std::optional<double> predictedPercent;
    std::optional<double> measuredPercent;
};

ComplexVector PredictedCheckRun(const ComplexVector& runOne, const ComplexMatrix& perUnit,
                                const ComplexVector& fitted);

std::array<PlaneCheck, PlaneCount> CompareCheckRun(const ComplexVector& runOne,
                                                   const ComplexMatrix& perUnit,
                                                   const ComplexVector& fitted,
                                                   const ComplexVector& check);

} // namespace rotekar::advice
