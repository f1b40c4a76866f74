// The influence table per unit of mass at the trial weight's radius: the vibration one gram
// (or, without the trial weight's grams, one percent of it) causes at each sensor from each
// plane. Kept from a full job, it gives a later job on the same rotor its correction from
// run 1 alone, without trial runs.
//
//   C(d, k) = T(d, k) / m(k)
//
// T the job's table (the change the trial weight of plane k caused at sensor d), m(k) that
// trial weight's mass. Phases are counted as the readings' phases are. A weight of mass w at
// result angle θ acts as w·e^(−iθ) (complex_job.h), so the correction from run 1 is
// W = −C⁻¹·V(1), of mass |W| at the result angle 360° − arg W.
#pragma once

#include <array>
#include <optional>

#include "complex_job.h"
#include "influence.h"

namespace rotekar::advice {

struct UnitInfluence {
    // [sensor 0-2][plane 0-2]: instrument units per unit of mass, phase 0 to <360 degrees.
    std::array<std::array<double, PlaneCount>, PlaneCount> amplitude{};
    std::array<std::array<double, PlaneCount>, PlaneCount> phaseDegrees{};
    // The trial weight per plane the table was measured with, in the same unit of mass.
    std::array<double, PlaneCount> trialMass{};
};

// The weights of a correction in units of mass at result angles (0 to <360 degrees).
struct MassCorrection {
    std::array<double, PlaneCount> mass{};
    // None when the plane needs no weight.
    std::array<std::optional<double>, PlaneCount> angleDegrees{};
};

// A reading of amplitude A and phase φ (degrees) as A·e^(iφ).
Complex ReadingVector(double amplitude, double phaseDegrees);
// An angle in degrees brought into 0 to <360.
double FullCircle(double degrees);

// `table` as the job's calculation left it; trialMass[k] > 0.
UnitInfluence InfluencePerUnitMass(const InfluenceTable& table,
                                   const std::array<double, PlaneCount>& trialMass);
UnitInfluence UnitInfluenceFromMatrix(const ComplexMatrix& perUnit,
                                      const std::array<double, PlaneCount>& trialMass);
ComplexMatrix UnitMatrix(const UnitInfluence& table);

// A table this close to singular (smallest over largest singular value) gives no correction.
inline constexpr double SingularRatioLimit = 1e-12;

// W solving V + C·W = 0; none when C is singular.
std::optional<ComplexVector> SolveWeights(const ComplexMatrix& perUnit, const ComplexVector& v);

// Below this Frobenius-norm condition number ‖C‖·‖C⁻¹‖, which is never less than the ratio of
// the largest to the smallest singular value, a table is far from SingularRatioLimit.
inline constexpr double QuickConditionLimit = 1e10;

// The same answer as SolveWeights, up to rounding, at a tenth of its cost, for the many
// perturbed copies of a job: W = −adj(C)·V / det C. A table whose condition number by the
// adjugate does not stay below QuickConditionLimit (nearly singular, or out of range), and a
// W that is not finite, go to SolveWeights, so that both answer for the same tables.
std::optional<ComplexVector> SolveWeightsQuickly(const ComplexMatrix& perUnit,
                                                 const ComplexVector& v);

MassCorrection ToMassCorrection(const ComplexVector& weights);
ComplexVector ToWeightVector(const MassCorrection& correction);

// The correction of a job without trial runs: run 1 against a stored table.
std::optional<MassCorrection> CorrectionFromTable(const UnitInfluence& table,
                                                  const ComplexVector& runOne);

} // namespace rotekar::advice
