#include "uncertainty.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "complex_job.h"
#include "polar.h"

namespace rotekar::advice {

namespace {

// Uniform in [−1, 1).
double Symmetric(std::mt19937_64& generator) {
    const double unit = static_cast<double>(generator() >> 11) * 0x1.0p-53;
    return 2.0 * unit - 1.0;
}

struct Perturbation {
    double amplitudeShare;
    double phaseShift; // radians
    bool any() const { return amplitudeShare != 0.0 || phaseShift != 0.0; }
};

Perturbation Of(const Accuracy& accuracy) {
    return {accuracy.amplitudePercent / 100.0, accuracy.phaseDegrees / DegreesPerRadian};
}

Complex Determinant(const ComplexMatrix& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
           m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// The percentiles and their intervals lie within this share of either end.
constexpr double SortedEndPercent = 10.0;

enum class DrawOutcome { Results, ZeroDeterminant, Overflow };

// T·W = −V(1) by Cramer's rule on complex numbers, as the job's own solver does in polar
// form; W as multiples of the trial weight.
DrawOutcome Solve(const std::array<ComplexVector, RunCount>& runs, ComplexVector& weights) {
    ComplexMatrix t;
    for (int i = 0; i < PlaneCount; ++i)
        t.col(i) = runs[i + 1] - runs[0];
    const Complex main = Determinant(t);
    if (!std::isfinite(main.real()) || !std::isfinite(main.imag()))
        return DrawOutcome::Overflow;
    if (main == 0.0)
        return DrawOutcome::ZeroDeterminant;
    // One complex division instead of three: the library's checks each cost as much as a
    // whole determinant.
    const Complex reciprocal = 1.0 / main;
    for (int k = 0; k < PlaneCount; ++k) {
        ComplexMatrix numerator = t;
        numerator.col(k) = -runs[0];
        weights(k) = Determinant(numerator) * reciprocal;
        if (!std::isfinite(weights(k).real()) || !std::isfinite(weights(k).imag()))
            return DrawOutcome::Overflow;
    }
    return DrawOutcome::Results;
}

// The half-width of the 95 % interval of the p-th percentile of a sorted sample.
double PercentileHalfWidth(const std::vector<double>& sorted, double p) {
    const double n = static_cast<double>(sorted.size());
    const double share = p / 100.0;
    const double spread = PercentileIntervalZ * std::sqrt(n * share * (1.0 - share));
    const double centre = Percentile(sorted, p);
    const double low = Percentile(sorted, std::max(0.0, p - spread / n * 100.0));
    const double high = Percentile(sorted, std::min(100.0, p + spread / n * 100.0));
    return std::max(centre - low, high - centre);
}

} // namespace

Uncertainty SampleUncertainty(const BalancingJob& job, const AdviceSettings& settings,
                              std::uint64_t seed, int draws) {
    Uncertainty u;
    u.draws = draws;
    u.seed = seed;
    std::mt19937_64 generator(seed);
    const Perturbation reading = Of(settings.accuracy);
    const Perturbation run = Of(settings.repeatability);

    std::array<std::vector<double>, PlaneCount> masses;
    std::array<std::vector<double>, PlaneCount> angles;
    for (int p = 0; p < PlaneCount; ++p) {
        masses[p].reserve(static_cast<std::size_t>(draws));
        angles[p].reserve(static_cast<std::size_t>(draws));
    }
    int zeroDeterminants = 0;
    int overflows = 0;
    std::array<ComplexVector, RunCount> readings;
    for (int r = 0; r < RunCount; ++r)
        readings[r] = RunVector(job.sheet, r + 1);
    for (int draw = 0; draw < draws; ++draw) {
        std::array<ComplexVector, RunCount> runs = readings;
        for (int r = 0; r < RunCount; ++r) {
            for (int p = 0; p < PlaneCount; ++p) {
                const double factor = 1.0 + reading.amplitudeShare * Symmetric(generator);
                runs[r](p) *= std::polar(factor, reading.phaseShift * Symmetric(generator));
            }
        }
        if (run.any()) {
            for (int r = 0; r < RunCount; ++r) {
                const double factor = 1.0 + run.amplitudeShare * Symmetric(generator);
                runs[r] *= std::polar(factor, run.phaseShift * Symmetric(generator));
            }
        }
        ComplexVector weights;
        const DrawOutcome outcome = Solve(runs, weights);
        if (outcome == DrawOutcome::ZeroDeterminant) {
            ++zeroDeterminants;
        } else if (outcome == DrawOutcome::Overflow) {
            ++overflows;
        } else {
            for (int p = 0; p < PlaneCount; ++p) {
                const double mass = std::abs(weights(p));
                masses[p].push_back(mass * 100.0);
                // The result angle: 360° minus the argument, as the job's own result.
                if (mass > 0.0) {
                    const double angle = -std::arg(weights(p)) * DegreesPerRadian;
                    angles[p].push_back(angle < 0.0 ? angle + 360.0 : angle);
                }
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
            SortEnds(masses[p], SortedEndPercent);
            spread.massLow = Percentile(masses[p], LowPercentile);
            spread.massHigh = Percentile(masses[p], HighPercentile);
            spread.massPrecision = std::max(PercentileHalfWidth(masses[p], LowPercentile),
                                            PercentileHalfWidth(masses[p], HighPercentile));
        }
        if (!angles[p].empty())
            spread.angle = ShortestArc(std::move(angles[p]), AngleArcPercent);
    }
    return u;
}

} // namespace rotekar::advice
