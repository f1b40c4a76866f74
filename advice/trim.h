// The trim after a check run: the weights to add, from the stored table or, where the check run
// shows that table to be wrong, from the table corrected by what the weights were seen to do.
//
// When the update is used: only when the explanation taken (the mistake named, else correct
// placement) still misses the check run by more than the readings allow, χ² > RejectLimit
// (the 5 % test of diagnosis.h). Otherwise the stored table predicted the check run within its
// errors and is reused as it is. An update from a check run the table already explains fits
// the table to that run's reading errors, and when a weight is what went wrong (at the wrong
// radius, say) it teaches the table the weight's mistake: with one weight at the wrong radius
// the updated table's trim was worse than plain reuse in most jobs. A named mistake is
// corrected by its moves first, so its own misfit decides.
//
// Broyden's rank-one update: the smallest change to C (in the Frobenius norm) after which the
// weights on the rotor, E, explain the change the check run measured:
//
//   C' = C + (V(c) − V(1) − C·E)·Eᴴ / (Eᴴ·E),   so that C'·E = V(c) − V(1).
//
// Directions the weights did not excite keep their old coefficients. When the diagnosis names
// a mistake, V(1), C and E are those under the mistake (diagnosis.h), the pieces are first
// moved to where they belong (F), which leaves V(m) = V(c) + C'·(F − E), and the weights to
// add cancel that: ΔW = −C'⁻¹·V(m). Without a mistake E = F and V(m) = V(c). A reference shift
// is taken out of the check run first, V(c)·e^(−iφ), so that V(m) is in the phases of runs 1-4.
// Without the update C' is the stored C.
#pragma once

#include <optional>

#include "diagnosis.h"
#include "unit_influence.h"

namespace rotekar::advice {

ComplexMatrix BroydenUpdate(const ComplexMatrix& table, const ComplexVector& runOne,
                            const ComplexVector& onRotor, const ComplexVector& check);

// Whether the check run shows the stored table to be wrong: the misfit of the explanation
// the diagnosis took exceeds RejectLimit.
bool TableShownWrong(const Diagnosis& diagnosis);

struct Trim {
    Mistake fixed;                     // the mistake the pieces are moved for, or none
    bool updated = false;              // whether C' is the Broyden update (TableShownWrong)
    ComplexMatrix updatedTable;        // C', per unit of mass; the stored C when not updated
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
