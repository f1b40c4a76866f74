// The trim after a check run: the table is first corrected by what the weights were seen to
// do, then the weights to add come from it.
//
// Broyden's rank-one update: the smallest change to C (in the Frobenius norm) after which the
// weights on the rotor, E, explain the change the check run measured:
//
//   C' = C + (V(c) − V(1) − C·E)·Eᴴ / (Eᴴ·E),   so that C'·E = V(c) − V(1).
//
// Directions the weights did not excite keep their old coefficients. When the diagnosis names
// a mistake, V(1), C and E are those under the mistake (diagnosis.h), the pieces are first
// moved to where they belong (F), which leaves V(m) = V(c) + C'·(F − E), and the weights to
// add cancel that: ΔW = −C'⁻¹·V(m). Without a mistake E = F and V(m) = V(c).
#pragma once

#include <optional>

#include "diagnosis.h"
#include "unit_influence.h"

namespace rotekar::advice {

ComplexMatrix BroydenUpdate(const ComplexMatrix& table, const ComplexVector& runOne,
                            const ComplexVector& onRotor, const ComplexVector& check);

struct Trim {
    Mistake fixed;                     // the mistake the pieces are moved for, or none
    ComplexMatrix updatedTable;        // C', per unit of mass
    ComplexVector afterMove;           // V(m): predicted vibration once the pieces are moved
    std::optional<MassCorrection> add; // none when C' has no inverse
    ComplexVector addVector;           // ΔW as complex weights (zero without `add`)
};

using WeightSolver = std::optional<ComplexVector> (*)(const ComplexMatrix&, const ComplexVector&);

// `diagnosis` as Diagnose gave it for the same readings, fitted weights and check run;
// `solve` one of SolveWeights and SolveWeightsQuickly.
Trim PlanTrim(const JobReadings& readings, const ComplexVector& fitted, const ComplexVector& check,
              const Diagnosis& diagnosis, WeightSolver solve = SolveWeights);

// The vibration predicted once the trim pieces (in any rounding) are on as well.
ComplexVector PredictAfterTrim(const Trim& trim, const ComplexVector& trimPieces);

} // namespace rotekar::advice
