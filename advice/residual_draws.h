// The unbalance left on the rotor, in g·mm per plane, on many perturbed copies of a job (the
// draws of the tolerance's 90 % range): a block of draws at a time, each copy's table solved
// by its adjugate in vector instructions.
//
// Each draw gives exactly what SolveWeightsQuickly and QuickAbs give for that copy: the same
// products and sums in the same order, −1/det C by the same complex division, and the copies
// whose table is nearly singular (Frobenius condition number not below QuickConditionLimit) or
// whose weights are not finite solved by SolveWeights, as there. A copy that has no solution
// there has none here; it is counted, not sampled.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "advice_settings.h"
#include "job_readings.h"

namespace rotekar::advice {

struct ResidualDraws {
    // |u(k)|·r(k) of every copy that has a solution, in g·mm, in the order drawn.
    std::array<std::vector<double>, PlaneCount> gmm;
    int singular = 0;
};

// `draws` copies of `readings` and `check` off by up to `accuracy` (PerturbedCopies(seed)).
// `out`'s vectors are cleared and refilled, so that their memory can serve the next job.
void DrawResiduals(const JobReadings& readings, const ComplexVector& check,
                   const Accuracy& accuracy, std::uint64_t seed, int draws,
                   const std::array<double, PlaneCount>& radiusMm, ResidualDraws& out);

} // namespace rotekar::advice
