// The spread's draws made the straightforward way, one at a time, for comparison only: every
// reading turned by std::polar, Cramer's rule on std::complex (four determinants, one complex
// division), std::abs and std::arg for the masses and angles, std::sort for the percentiles.
// The same numbers and figures as SampleUncertainty, to a few parts in 10^13.
#pragma once

#include <algorithm>
#include <array>
#include <complex>
#include <random>
#include <utility>
#include <vector>

#include "complex_job.h"
#include "job_readings.h"
#include "polar.h"
#include "spread_statistics.h"
#include "uncertainty.h"

namespace rotekar::bench {

inline advice::Complex PeerDeterminant(const advice::ComplexMatrix& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
           m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// The shortest arc holding the share, over angles in 0 to <360 sorted by std::sort.
inline advice::AngleArc PeerShortestArc(std::vector<double> angles, int sharePercent) {
    std::sort(angles.begin(), angles.end());
    const std::size_t n = angles.size();
    const std::size_t held =
        std::max<std::size_t>(1, (n * static_cast<std::size_t>(sharePercent) + 99) / 100);
    advice::AngleArc best;
    double bestWidth = 361.0;
    for (std::size_t first = 0; first < n; ++first) {
        const std::size_t last = first + held - 1;
        const double end = last < n ? angles[last] : angles[last - n] + 360.0;
        if (end - angles[first] < bestWidth) {
            bestWidth = end - angles[first];
            best.from = angles[first];
            best.to = end >= 360.0 ? end - 360.0 : end;
        }
    }
    best.halfWidth = bestWidth / 2.0;
    return best;
}

inline advice::Uncertainty SpreadDrawByDraw(const BalancingJob& job,
                                            const advice::AdviceSettings& settings, int draws) {
    using namespace advice;
    std::mt19937_64 generator(UncertaintySeed);
    const double a = settings.accuracy.amplitudePercent / 100.0;
    const double b = settings.accuracy.phaseDegrees / DegreesPerRadian;
    const double ra = settings.repeatability.amplitudePercent / 100.0;
    const double rb = settings.repeatability.phaseDegrees / DegreesPerRadian;
    std::array<std::vector<double>, PlaneCount> masses;
    std::array<std::vector<double>, PlaneCount> angles;
    for (int draw = 0; draw < draws; ++draw) {
        std::array<ComplexVector, RunCount> runs;
        for (int r = 0; r < RunCount; ++r) {
            runs[r] = RunVector(job.sheet, r + 1);
            for (int p = 0; p < PlaneCount; ++p) {
                const double factor = 1.0 + a * SymmetricDraw(generator);
                runs[r](p) *= std::polar(factor, b * SymmetricDraw(generator));
            }
        }
        if (ra != 0.0 || rb != 0.0) {
            for (int r = 0; r < RunCount; ++r) {
                const double factor = 1.0 + ra * SymmetricDraw(generator);
                runs[r] *= std::polar(factor, rb * SymmetricDraw(generator));
            }
        }
        ComplexMatrix t;
        for (int i = 0; i < PlaneCount; ++i)
            t.col(i) = runs[i + 1] - runs[0];
        const Complex reciprocal = 1.0 / PeerDeterminant(t);
        for (int k = 0; k < PlaneCount; ++k) {
            ComplexMatrix numerator = t;
            numerator.col(k) = -runs[0];
            const Complex w = PeerDeterminant(numerator) * reciprocal;
            masses[k].push_back(std::abs(w) * 100.0);
            const double angle = -std::arg(w) * DegreesPerRadian;
            angles[k].push_back(angle < 0.0 ? angle + 360.0 : angle);
        }
    }
    Uncertainty u;
    u.draws = draws;
    u.seed = UncertaintySeed;
    for (int k = 0; k < PlaneCount; ++k) {
        std::sort(masses[k].begin(), masses[k].end());
        u.planes[k].massLow = Percentile(masses[k], LowPercentile);
        u.planes[k].massHigh = Percentile(masses[k], HighPercentile);
        u.planes[k].angle = PeerShortestArc(std::move(angles[k]), AngleArcPercent);
    }
    return u;
}

} // namespace rotekar::bench
