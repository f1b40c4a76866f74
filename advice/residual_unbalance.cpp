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

std::array<double, PlaneCount> InGmm(const ComplexVector& u, const RotorData& rotor) {
    std::array<double, PlaneCount> g{};
    for (int k = 0; k < PlaneCount; ++k)
        g[k] = std::abs(u(k)) * rotor.radiusMm[k];
    return g;
}

struct RangeOfDraws {
    double low = 0.0;
    double high = 0.0;
};

// The 5th and 95th percentiles of the residuals drawn, `singular` copies without one counted
// as 0 for the lower and as infinite for the upper end; none drawn at all: 0 to infinity.
RangeOfDraws PercentileRange(std::vector<double>& sample, int singular) {
    const std::size_t n = sample.size() + static_cast<std::size_t>(std::max(singular, 0));
    if (sample.empty())
        return {0.0, INFINITY};
    const std::array<RankRange, 2> ranges{PercentileRanks(n, 5.0, 5.0),
                                          PercentileRanks(n, 95.0, 95.0)};
    if (singular == 0) {
        SortRanks(sample, ranges);
        return {Percentile(sample, 5.0), Percentile(sample, 95.0)};
    }
    std::vector<double> low(static_cast<std::size_t>(singular), 0.0);
    low.insert(low.end(), sample.begin(), sample.end());
    std::vector<double> high = sample;
    high.insert(high.end(), static_cast<std::size_t>(singular), INFINITY);
    SortAscending(low);
    std::sort(high.begin(), high.end());
    // Percentile would take ∞ − ∞, or 0·∞ at a whole rank, for NaN.
    const double position = static_cast<double>(n - 1) * 0.95;
    const auto below = static_cast<std::size_t>(std::floor(position));
    const bool reachesInfinity =
        !std::isfinite(high[below]) ||
        (position > static_cast<double>(below) && !std::isfinite(high[below + 1]));
    return {Percentile(low, 5.0), reachesInfinity ? INFINITY : Percentile(high, 95.0)};
}

} // namespace

double PercentOfShare(double gmm, double permissibleGmm) {
    return gmm / permissibleGmm * 100.0;
}

ComplexVector ResidualUnbalance(const ComplexMatrix& perGram, const ComplexVector& check) {
    // The weights that would cancel the check run are minus the unbalance left.
    const std::optional<ComplexVector> w = SolveWeights(perGram, check);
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
    std::array<std::vector<double>, PlaneCount>& sample = drawn.gmm;

    // A tolerance of infinity would pass every rotor, one of 0 fail every one: neither is a
    // tolerance.
    const bool tolerance = std::isfinite(t.permissibleGmm) && t.permissibleGmm > 0.0;
    bool allWithin = true;
    bool anyOver = false;
    for (int k = 0; k < PlaneCount; ++k) {
        PlaneTolerance& p = t.planes[k];
        p.permissibleGmm = allowance[k];
        p.residualGmm = residual[k];
        const RangeOfDraws range = PercentileRange(sample[k], t.singularDraws);
        p.residualLowGmm = range.low;
        p.residualHighGmm = range.high;
        if (bound.holds) {
            p.residualLowerBoundGmm = bound.lowest[k] * rotor.radiusMm[k];
            p.residualBoundGmm = bound.highest[k] * rotor.radiusMm[k];
        }
        if (!tolerance)
            p.verdict = Verdict::NoTolerance;
        else if (p.residualHighGmm <= allowance[k])
            p.verdict = Verdict::Within;
        else if (p.residualLowGmm > allowance[k])
            p.verdict = Verdict::Over;
        allWithin = allWithin && p.verdict == Verdict::Within;
        anyOver = anyOver || p.verdict == Verdict::Over;
    }
    t.verdict = !tolerance  ? Verdict::NoTolerance
                : anyOver   ? Verdict::Over
                : allWithin ? Verdict::Within
                            : Verdict::Undecided;
    return t;
}

} // namespace rotekar::advice
