#include "uncertainty.h"

#include <algorithm>
#include <random>
#include <vector>

#include "polar.h"

namespace rotekar::advice {

namespace {

// Uniform in [−1, 1).
double Symmetric(std::mt19937_64& generator) {
    const double unit = static_cast<double>(generator() >> 11) * 0x1.0p-53;
    return 2.0 * unit - 1.0;
}

} // namespace

Uncertainty SampleUncertainty(const BalancingJob& job, const Accuracy& accuracy, std::uint64_t seed,
                              int draws) {
    Uncertainty u;
    u.draws = draws;
    u.seed = seed;
    std::mt19937_64 generator(seed);
    const double amplitudeShare = accuracy.amplitudePercent / 100.0;
    const double phaseShift = accuracy.phaseDegrees / DegreesPerRadian;

    std::array<std::vector<double>, PlaneCount> masses;
    std::array<std::vector<double>, PlaneCount> angles;
    int zeroDeterminants = 0;
    int overflows = 0;
    for (int draw = 0; draw < draws; ++draw) {
        BalancingJob copy = job;
        for (int run = 0; run < RunCount; ++run) {
            for (int p = 0; p < PlaneCount; ++p) {
                copy.sheet.Amplitude[run][p] *= 1.0 + amplitudeShare * Symmetric(generator);
                copy.sheet.Phase[run][p] += phaseShift * Symmetric(generator);
            }
        }
        const JobOutcome outcome = copy.CalculateCorrection(".");
        if (outcome.status == JobStatus::ZeroDeterminant) {
            ++zeroDeterminants;
        } else if (outcome.status == JobStatus::Overflow) {
            ++overflows;
        } else {
            for (int p = 0; p < PlaneCount; ++p) {
                masses[p].push_back(outcome.result.mass[p]);
                if (outcome.result.hasAngle[p])
                    angles[p].push_back(outcome.result.angle[p]);
            }
        }
    }
    if (draws > 0) {
        u.zeroDeterminantShare = static_cast<double>(zeroDeterminants) / draws;
        u.overflowShare = static_cast<double>(overflows) / draws;
    }
    for (int p = 0; p < PlaneCount; ++p) {
        PlaneSpread& spread = u.planes[p];
        if (!masses[p].empty()) {
            std::sort(masses[p].begin(), masses[p].end());
            spread.massLow = Percentile(masses[p], LowPercentile);
            spread.massHigh = Percentile(masses[p], HighPercentile);
        }
        if (!angles[p].empty())
            spread.angle = ShortestArc(std::move(angles[p]), AngleArcPercent);
    }
    return u;
}

} // namespace rotekar::advice
