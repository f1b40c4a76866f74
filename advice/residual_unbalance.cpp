/*
 * Judges the unbalance left after a correction against each plane's allowance, and the job from
 * its planes. JudgeTolerance solves the check run for the residual, then gives one combined
 * accuracy to both the bounds and the draws of perturbed copies. Each plane's draws become a
 * percentile range, and that range alone is held against the allowance; the nominal residual and
 * the bounds are only reported beside it. The draw buffer belongs to the thread and is reordered
 * in place.
 */
#include "residual_unbalance.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw_math.h"
#include "residual_bound.h"
#include "residual_draws.h"
#include "spread_statistics.h"

namespace rotekar::advice {

namespace {

// The phase is dropped, as only the size is judged: 3 + 4i grams at a radius of 200 mm gives 1000
// g·mm.
std::array<double, PlaneCount> InGmm(const ComplexVector& u, const RotorData& rotor) {
    std::array<double, PlaneCount> g{};
    for (int k = 0; k < PlaneCount; ++k)
        g[k] = std::abs(u(k)) * rotor.radiusMm[k];
    return g;
}

} // namespace

RangeOfDraws PercentileRange(std::vector<double>& sample, int singular) {
    const std::size_t n = sample.size() + static_cast<std::size_t>(std::max(singular, 0));
    // Zero to infinity leaves a plane with a finite, positive allowance undecided.
    if (sample.empty())
        return {0.0, INFINITY};
    // Ranks are needed only around the two percentiles, so the usual case without singular copies
    // avoids a full sort.
    const std::array<RankRange, 2> ranges{PercentileRanks(n, 5.0, 5.0),
                                          PercentileRanks(n, 95.0, 95.0)};
    if (singular == 0) {
        SortRanks(sample, ranges);
        return {Percentile(sample, 5.0), Percentile(sample, 95.0)};
    }
    // The singular copies go in as zeros at the bottom here and as infinities at the top of
    // `high`, so both samples have n entries.
    std::vector<double> low(static_cast<std::size_t>(singular), 0.0);
    low.insert(low.end(), sample.begin(), sample.end());
    std::vector<double> high = sample;
    high.insert(high.end(), static_cast<std::size_t>(singular), INFINITY);
    SortAscending(low);
    std::sort(high.begin(), high.end());
    // Percentile would take ∞ − ∞, or 0·∞ at a whole rank, for NaN.
    const double position = static_cast<double>(n - 1) * 0.95;
    const auto below = static_cast<std::size_t>(std::floor(position));
    // With 95 residuals and 5 singular copies the position is 99 · 0.95 = 94.05: rank 94 is
    // finite, but rank 95 is infinite and has weight, so the end is infinite. With 4 singular
    // copies rank 95 is still finite.
    const bool reachesInfinity =
        !std::isfinite(high[below]) ||
        (position > static_cast<double>(below) && !std::isfinite(high[below + 1]));
    return {Percentile(low, 5.0), reachesInfinity ? INFINITY : Percentile(high, 95.0)};
}

Verdict PlaneVerdict(bool tolerance, double low, double high, double allowance) {
    if (!tolerance)
        return Verdict::NoTolerance;
    // Equality favours the plane: with an allowance of 100, a range of 80 to 100 is within, 100 to
    // 130 undecided and 101 to 130 over.
    if (high <= allowance)
        return Verdict::Within;
    if (low > allowance)
        return Verdict::Over;
    return Verdict::Undecided;
}

Verdict JobVerdict(bool tolerance, std::span<const PlaneTolerance> planes) {
    bool allWithin = true;
    bool anyOver = false;
    for (const PlaneTolerance& p : planes) {
        allWithin = allWithin && p.verdict == Verdict::Within;
        anyOver = anyOver || p.verdict == Verdict::Over;
    }
    // One plane over outweighs the others, even undecided ones.
    return !tolerance  ? Verdict::NoTolerance
           : anyOver   ? Verdict::Over
           : allWithin ? Verdict::Within
                       : Verdict::Undecided;
}

bool IsTolerance(double permissibleGmm) {
    return std::isfinite(permissibleGmm) && permissibleGmm > 0.0;
}

double PercentOfShare(double gmm, double permissibleGmm) {
    return gmm / permissibleGmm * 100.0;
}

ComplexVector ResidualUnbalance(const ComplexMatrix& perGram, const ComplexVector& check) {
    // The weights that would cancel the check run are minus the unbalance left.
    const std::optional<ComplexVector> w = SolveWeights(perGram, check);
    // Both branches are made ComplexVector because Eigen's negation and Zero() are expressions of
    // different types.
    return w ? ComplexVector(-*w) : ComplexVector(ComplexVector::Zero());
}

ToleranceCheck JudgeTolerance(const JobReadings& readings, const ComplexVector& check,
                              const RotorData& rotor, const Accuracy& accuracy, std::uint64_t seed,
                              int draws, const Accuracy& repeatability) {
    ToleranceCheck t;
    t.permissibleGmm = PermissibleUnbalance(rotor);
    t.draws = draws;
    const std::array<double, PlaneCount> allowance = PlaneAllowances(rotor);
    const std::array<double, PlaneCount> residual =
        InGmm(ResidualUnbalance(TableOf(readings), check), rotor);

    AdviceSettings settings;
    settings.accuracy = accuracy;
    settings.repeatability = repeatability;
    const Accuracy combined = CombinedAccuracy(settings);
    t.readingError = ReadingRelativeError(combined);
    const ResidualBound bound = BoundResidual(readings, check, t.readingError);
    t.spectralRadius = bound.spectralRadius;

    // Kept from job to job: 20,000 draws would otherwise take and give back half a megabyte.
    static thread_local ResidualDraws drawn;
    DrawResiduals(readings, check, combined, seed, draws, rotor.radiusMm, drawn);
    t.singularDraws = drawn.singular;
    // A reference, so PercentileRange reorders the thread's buffer itself; each plane's sample is
    // read once.
    std::array<std::vector<double>, PlaneCount>& sample = drawn.gmm;

    const bool tolerance = IsTolerance(t.permissibleGmm);
    for (int k = 0; k < PlaneCount; ++k) {
        PlaneTolerance& p = t.planes[k];
        p.permissibleGmm = allowance[k];
        p.residualGmm = residual[k];
        const RangeOfDraws range = PercentileRange(sample[k], t.singularDraws);
        p.residualLowGmm = range.low;
        p.residualHighGmm = range.high;
        // Without a valid bound both optionals stay empty, and the verdict is still reached from
        // the range.
        if (bound.holds) {
            p.residualLowerBoundGmm = bound.lowest[k] * rotor.radiusMm[k];
            p.residualBoundGmm = bound.highest[k] * rotor.radiusMm[k];
        }
        p.verdict = PlaneVerdict(tolerance, p.residualLowGmm, p.residualHighGmm, allowance[k]);
    }
    t.verdict = JobVerdict(tolerance, t.planes);
    return t;
}

} // namespace rotekar::advice
