// Rounding the pieces to the grams a weight comes in, all together: each piece goes up or
// down to a whole step so that the predicted residual is the least, instead of each to its
// own nearest step.
//
// With pieces m_j (plane k_j, angle θ_j) rounded to q_j, the residual is
// R(d) = V(1, d) + Σ_j T(d, k_j)·(q_j / G_k)·e^(−iθ_j), G_k the trial mass of plane k. The
// choice minimises max_d |R(d)| / |V(1, d)| (the largest residual in percent of run 1, which
// no sensor unit changes), ties going to the least Σ_d (|R(d)| / |V(1, d)|)², then to the
// first choice in the order "every piece down" first. A plane that read 0 in run 1 is
// weighed by 1 / max_k |T(d, k)| instead. Up to 6 pieces: at most 64 choices.
#pragma once

#include <array>

#include "advice_settings.h"
#include "complex_job.h"
#include "influence.h"
#include "reading_sheet.h"
#include "weight_fitting.h"

namespace rotekar::advice {

// Each piece's candidates are the step multiples just below and just above it; a piece
// below half a step has only 0 and is dropped. Pieces of mass 0 are left out. Needs
// settings.weightStep and settings.trialGrams.
void RoundJointly(std::array<PlaneWeights, PlaneCount>& weights, const InfluenceTable& table,
                  const ReadingSheet& sheet, const AdviceSettings& settings);

// The same choice with the pieces' effect given directly: T(d, k) per `unitMass[k]` of the
// pieces' mass, `base` the residual without the pieces, plane d's share weighed by
// `weighting[d]` (PlaneWeighting). The trim rounds its pieces this way on the updated table.
void RoundJointly(std::array<PlaneWeights, PlaneCount>& weights, const ComplexMatrix& table,
                  const std::array<double, PlaneCount>& unitMass, const ComplexVector& base,
                  const std::array<double, PlaneCount>& weighting, double step);

// 1 / |V(1, d)| per plane, or 1 / max_k |T(d, k)| for a plane that read 0 in run 1.
std::array<double, PlaneCount> PlaneWeighting(const ComplexMatrix& table,
                                              const std::array<double, PlaneCount>& runOne);

} // namespace rotekar::advice
