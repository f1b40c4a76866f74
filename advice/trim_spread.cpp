/*
 * Plans the trim again on perturbed copies of the readings and collects the vibration each copy's
 * weights would leave on the real trim's table. Copies without a solution are only counted; the
 * others give the median and 90th percentile.
 */
#include "trim_spread.h"

#include <algorithm>
#include <vector>

#include "draw_math.h"
#include "perturbed_copies.h"
#include "spread_statistics.h"

namespace rotekar::advice {

TrimSpread SampleTrimSpread(const JobReadings& readings, const ComplexVector& fitted,
                            const ComplexVector& check, const Diagnosis& diagnosis,
                            const Trim& trim, const Accuracy& accuracy, std::uint64_t seed,
                            int draws, const Accuracy& repeatability) {
    TrimSpread s;
    s.draws = draws;
    AdviceSettings settings;
    settings.accuracy = accuracy;
    settings.repeatability = repeatability;
    const Accuracy combined = CombinedAccuracy(settings);
    PerturbedCopies copies(readings, check, combined, seed);
    JobReadings copy;
    ComplexVector checkCopy;
    std::array<std::vector<double>, PlaneCount> amplitude;
    std::vector<double> percent;
    const double base = readings.runOne.norm();
    for (int draw = 0; draw < draws; ++draw) {
        copies.Next(copy, checkCopy);
        // The diagnosis is passed unchanged, so each draw corrects the same mistake and makes the
        // same choice between stored and updated table.
        const Trim again = PlanTrim(copy, fitted, checkCopy, diagnosis, SolveWeightsQuickly);
        if (!again.add) {
            ++s.singularDraws;
            continue;
        }
        // `trim`, not `again`: a copy that arrives at the real weights leaves about nothing,
        // whatever its own table.
        const ComplexVector r = PredictAfterTrim(trim, again.addVector);
        for (int d = 0; d < PlaneCount; ++d)
            amplitude[d].push_back(QuickAbs(r(d)));
        // With run 1 at zero there is no ratio: percent stays empty and its percentiles 0.
        if (base > 0.0)
            percent.push_back(r.norm() / base * 100.0);
    }
    for (int d = 0; d < PlaneCount; ++d) {
        // Without a solved draw the percentiles stay 0, which then means no sample, not no
        // vibration.
        if (amplitude[d].empty())
            continue;
        SortAscending(amplitude[d]);
        s.amplitudeMedian[d] = Percentile(amplitude[d], 50.0);
        s.amplitudeP90[d] = Percentile(amplitude[d], 90.0);
    }
    if (!percent.empty()) {
        SortAscending(percent);
        s.percentMedian = Percentile(percent, 50.0);
        s.percentP90 = Percentile(percent, 90.0);
    }
    return s;
}

} // namespace rotekar::advice
