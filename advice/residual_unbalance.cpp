#include "residual_unbalance.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw_math.h"
#include "perturbed_copies.h"
#include "residual_bound.h"
#include "spread_statistics.h"

namespace rotekar::advice {

namespace {

std::array<double, PlaneCount> InGmm(const ComplexVector& u, const RotorData& rotor) {
    std::array<double, PlaneCount> g{};
    for (int k = 0; k < PlaneCount; ++k)
        g[k] = std::abs(u(k)) * rotor.radiusMm[k];
    return g;
}

} // namespace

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

    std::array<std::vector<double>, PlaneCount> sample;
    for (std::vector<double>& s : sample)
        s.reserve(static_cast<std::size_t>(std::max(draws, 0)));
    PerturbedCopies copies(readings, check, combined, seed);
    JobReadings copy;
    ComplexVector checkCopy;
    for (int draw = 0; draw < draws; ++draw) {
        copies.Next(copy, checkCopy);
        const std::optional<ComplexVector> w = SolveWeightsQuickly(TableOf(copy), checkCopy);
        if (!w) {
            ++t.singularDraws;
            continue;
        }
        for (int k = 0; k < PlaneCount; ++k)
            sample[k].push_back(QuickAbs((*w)(k)) * rotor.radiusMm[k]);
    }

    // A tolerance of infinity would pass every rotor, one of 0 fail every one: neither is a
    // tolerance.
    const bool tolerance = std::isfinite(t.permissibleGmm) && t.permissibleGmm > 0.0;
    bool allWithin = true;
    bool anyOver = false;
    for (int k = 0; k < PlaneCount; ++k) {
        PlaneTolerance& p = t.planes[k];
        p.permissibleGmm = allowance[k];
        p.residualGmm = residual[k];
        if (sample[k].empty()) {
            p.residualLowGmm = p.residualHighGmm = residual[k];
        } else {
            const std::array<RankRange, 2> ranges{PercentileRanks(sample[k].size(), 5.0, 5.0),
                                                  PercentileRanks(sample[k].size(), 95.0, 95.0)};
            SortRanks(sample[k], ranges);
            p.residualLowGmm = Percentile(sample[k], 5.0);
            p.residualHighGmm = Percentile(sample[k], 95.0);
        }
        if (bound.holds) {
            p.residualLowerBoundGmm = bound.lowest[k] * rotor.radiusMm[k];
            p.residualBoundGmm = bound.highest[k] * rotor.radiusMm[k];
            // A bound beyond the range of numbers decides nothing.
            const bool finite =
                std::isfinite(*p.residualLowerBoundGmm) && std::isfinite(*p.residualBoundGmm);
            if (finite && *p.residualBoundGmm <= allowance[k])
                p.verdict = Verdict::Within;
            else if (finite && *p.residualLowerBoundGmm > allowance[k])
                p.verdict = Verdict::Over;
        }
        if (!tolerance)
            p.verdict = Verdict::NoTolerance;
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
