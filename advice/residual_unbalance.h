// The unbalance left on the rotor after the correction, from the check run, against the
// permissible residual unbalance, and how sure that verdict is.
//
// The check run read V(c) = C·u: u = C⁻¹·V(c) is the unbalance left, in grams at the trial
// weight's radius r(k) (the table must be per gram), U(k) = |u(k)|·r(k) g·mm.
//
// Verdict: from bounds that hold for every set of readings within the accuracy (the check
// run's and the table's; residual_bound.h), each reading's error widened by the run-to-run
// repeatability (amplitude factors multiply, phase shifts add). A plane is within tolerance
// when its upper bound is at most its allowance, over it when its lower bound exceeds it,
// and undecided otherwise, and always undecided when no bound holds. The job is over when a
// plane is, within when all planes are, else undecided. Without a tolerance (U_per beyond the
// range of numbers or 0, from the rotor's data at its extremes) there is no verdict at all:
// every plane and the job are NoTolerance.
//
// Spread: the same figure on DrawCount copies of the job with every reading (run 1, the
// trial runs, the check run) off by up to that accuracy; its 5th and 95th percentiles are
// shown for orientation only. An earlier verdict from them said "within" for a plane over
// its allowance in one job of ten at 10 %/10°.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "advice_settings.h"
#include "iso_tolerance.h"
#include "job_readings.h"

namespace rotekar::advice {

enum class Verdict { Within, Over, Undecided, NoTolerance };

inline constexpr std::uint64_t ToleranceSeed = 21940;
inline constexpr int ToleranceDraws = 2000;

struct PlaneTolerance {
    double permissibleGmm = 0.0;
    double residualGmm = 0.0;
    // 5th and 95th percentiles over the perturbed copies: not bounds.
    double residualLowGmm = 0.0;
    double residualHighGmm = 0.0;
    // The true residual lies within these; none when no bound holds.
    std::optional<double> residualLowerBoundGmm;
    std::optional<double> residualBoundGmm;
    Verdict verdict = Verdict::Undecided;
};

struct ToleranceCheck {
    double permissibleGmm = 0.0;
    std::array<PlaneTolerance, PlaneCount> planes;
    Verdict verdict = Verdict::Undecided;
    int draws = 0;
    int singularDraws = 0;       // copies whose table had no inverse, left out
    double readingError = 0.0;   // ε of the bounds, as a fraction of a reading as read
    double spectralRadius = 0.0; // ρ(P) of the bounds; a bound holds below 1
};

// u = C⁻¹·V(c) in grams at the trial radius; zero when C has no inverse.
ComplexVector ResidualUnbalance(const ComplexMatrix& perGram, const ComplexVector& check);

// `readings` with their table per gram.
ToleranceCheck JudgeTolerance(const JobReadings& readings, const ComplexVector& check,
                              const RotorData& rotor, const Accuracy& accuracy,
                              std::uint64_t seed = ToleranceSeed, int draws = ToleranceDraws,
                              const Accuracy& repeatability = NoRepeatabilityError);

} // namespace rotekar::advice
