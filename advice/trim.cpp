/*
 * Restates the job under the named mistake, picks the stored or corrected table, and solves for
 * the weights that cancel the vibration left once the pieces are moved. PlanTrim keeps this order
 * because the table and that vibration both rest on the restated readings. PredictAfterTrim then
 * works from the finished Trim alone.
 */
#include "trim.h"

#include "polar.h"

namespace rotekar::advice {

ComplexMatrix BroydenUpdate(const ComplexMatrix& table, const ComplexVector& runOne,
                            const ComplexVector& onRotor, const ComplexVector& check) {
    const double weight = onRotor.squaredNorm();
    // Negated so that a NaN sum also returns the table, before the division by weight.
    if (!(weight > 0.0))
        return table; // nothing was fitted: the check run tells nothing about the table
    const ComplexVector unexplained = check - runOne - table * onRotor;
    // With one weight of 2 and 0.4 unexplained at a sensor, the coefficient gains 0.4·2/4 = 0.2,
    // and 0.2·2 gives the 0.4 back.
    return table + unexplained * onRotor.adjoint() / weight;
}

bool TableShownWrong(const Diagnosis& diagnosis) {
    const Mistake& n = diagnosis.named;
    if (n.cause == Cause::None)
        return diagnosis.correct.misfitTableExact > RejectLimit;
    // A fit counts only when cause and both planes agree; with no such fit the stored table is
    // kept.
    for (const MistakeFit& f : diagnosis.fits) {
        const Mistake& m = f.mistake;
        if (m.cause == n.cause && m.plane == n.plane && m.otherPlane == n.otherPlane)
            return f.misfitTableExact > RejectLimit;
    }
    return false;
}

Trim PlanTrim(const JobReadings& readings, const ComplexVector& fitted, const ComplexVector& check,
              const Diagnosis& diagnosis, WeightSolver solve) {
    Trim t;
    t.fixed = diagnosis.named;
    const JobReadings truth = ReadingsUnder(t.fixed, readings);
    const ComplexVector onRotor = WeightsUnder(t.fixed, readings, fitted);
    const ComplexVector checkInRunPhases =
        t.fixed.cause == Cause::ReferenceShift
            ? ComplexVector(check * std::polar(1.0, -t.fixed.angleDegrees / DegreesPerRadian))
            : check;
    t.updated = TableShownWrong(diagnosis);
    t.updatedTable = t.updated
                         ? BroydenUpdate(TableOf(truth), truth.runOne, onRotor, checkInRunPhases)
                         : TableOf(truth);
    t.afterMove = checkInRunPhases + t.updatedTable * (fitted - onRotor);
    t.addVector = ComplexVector::Zero();
    if (const std::optional<ComplexVector> w = solve(t.updatedTable, t.afterMove)) {
        t.addVector = *w;
        t.add = ToMassCorrection(*w);
    }
    return t;
}

ComplexVector PredictAfterTrim(const Trim& trim, const ComplexVector& trimPieces) {
    // `trimPieces` holds only the weights added: those already on are in afterMove and would count
    // twice.
    return trim.afterMove + trim.updatedTable * trimPieces;
}

} // namespace rotekar::advice
