// The unbalance left on the rotor after the correction, from the check run, against the
// permissible residual unbalance, and how sure that verdict is.
//
// The check run read V(c) = C·u: u = C⁻¹·V(c) is the unbalance left, in grams at the trial
// weight's radius r(k) (the table must be per gram), U(k) = |u(k)|·r(k) g·mm.
//
// Range: the same figure on ToleranceDraws copies of the job with every reading (run 1, the table's
// runs, the check run) off by up to the accuracy widened by the run-to-run repeatability
// (amplitude factors multiply, phase shifts add), uniform within it, seeded (JCGM 101: the
// errors propagated by Monte Carlo, combined as they fall and not stacked the same way). Its
// 5th and 95th percentiles are the 90 % range of each plane. A copy whose table has no inverse
// has no residual: it counts as 0 for the 5th percentile and as infinite for the 95th, so that
// it can only widen the range.
//
// Verdict: a plane is within tolerance when its 95th percentile is at most its allowance, over
// it when its 5th percentile exceeds it, else undecided. The job is over when a plane is,
// within when all planes are, else undecided. Without a tolerance (U_per beyond the range of
// numbers or 0, from the rotor's data at its extremes) there is no verdict at all: every plane
// and the job are NoTolerance.
//
// The bounds of residual_bound.h, which hold for every set of readings within the accuracy,
// stack every reading's error the same way; a verdict from them was undecided in nearly every
// job at 5 %/5° and called no plane three times over its share over. They are kept for
// engineers (JSON) and decide nothing. The range is no bound: a plane over its allowance can
// be called within. An earlier verdict from the percentiles did so for 1 job of the 10 it
// called within at 10 %/10°; this rule, on bench/job_campaign.cpp's clean jobs (1,000 per
// accuracy, seed 19), decides 84-90 % of them at 2-10 %, calls none over that is within, and
// of those it calls within, 1 of 413 at 2 %/2°, 0 of 91 at 5 %/5° and 0 of 9 at 10 %/10° are
// over.
//
// Draws: ToleranceDraws keeps the Monte Carlo standard error of each percentile below a
// quarter of the printed unit (a whole percent of the plane's share) near the allowance, where
// the verdict turns (bench/draw_precision.cpp, docs/benchmarks.md).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "advice_settings.h"
#include "iso_tolerance.h"
#include "job_readings.h"

namespace rotekar::advice {

enum class Verdict { Within, Over, Undecided, NoTolerance };

inline constexpr std::uint64_t ToleranceSeed = 21940;
inline constexpr int ToleranceDraws = 20000;

struct PlaneTolerance {
    double permissibleGmm = 0.0;
    double residualGmm = 0.0;
    // 5th and 95th percentiles over the perturbed copies, the 90 % range the verdict reads;
    // the upper one infinite when more than a twentieth of the copies had no inverse.
    double residualLowGmm = 0.0;
    double residualHighGmm = 0.0;
    // For engineers only: the true residual lies within these; none when no bound holds.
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

// The residual in percent of the plane's allowance (infinite for an allowance of 0).
double PercentOfShare(double gmm, double permissibleGmm);

// The 5th and 95th percentiles of the residuals drawn, `singular` copies without one counted
// as 0 for the lower and as infinite for the upper end; none drawn at all: 0 to infinity.
// Sorts `sample` partly.
struct RangeOfDraws {
    double low = 0.0;
    double high = 0.0;
};
RangeOfDraws PercentileRange(std::vector<double>& sample, int singular);

// A tolerance of infinity would pass every rotor, one of 0 fail every one: neither is a
// tolerance.
bool IsTolerance(double permissibleGmm);

// A plane's verdict from its 90 % range against its allowance, and the job's from its
// planes' (see above); both NoTolerance without a tolerance.
Verdict PlaneVerdict(bool tolerance, double low, double high, double allowance);
Verdict JobVerdict(bool tolerance, std::span<const PlaneTolerance> planes);

// `readings` with their table per gram.
ToleranceCheck JudgeTolerance(const JobReadings& readings, const ComplexVector& check,
                              const RotorData& rotor, const Accuracy& accuracy,
                              std::uint64_t seed = ToleranceSeed, int draws = ToleranceDraws,
                              const Accuracy& repeatability = NoRepeatabilityError);

} // namespace rotekar::advice
