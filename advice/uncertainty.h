// How much the correction moves when every reading moves within the instrument's accuracy:
// the job's own calculation run on many perturbed copies of its sheet.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "advice_settings.h"
#include "balancing_job.h"
#include "spread_statistics.h"

namespace rotekar::advice {

inline constexpr int DrawCount = 2000;
// A fixed seed, so the same job always gets the same figures.
inline constexpr std::uint64_t UncertaintySeed = 20261216;
inline constexpr double LowPercentile = 5.0;
inline constexpr double HighPercentile = 95.0;
inline constexpr int AngleArcPercent = 90;

struct PlaneSpread {
    // Percentiles of the mass in percent of the trial weight, over the draws with results.
    std::optional<double> massLow;
    std::optional<double> massHigh;
    // The shortest arc holding AngleArcPercent of the draws' angles; none when no draw gave
    // this plane an angle.
    std::optional<AngleArc> angle;
};

struct Uncertainty {
    int draws = 0;
    std::uint64_t seed = 0;
    double zeroDeterminantShare = 0.0; // of all draws
    double overflowShare = 0.0;
    std::array<PlaneSpread, PlaneCount> planes;
};

// Every amplitude is multiplied by 1 + a and every phase shifted by b, with a and b drawn
// uniformly within ±accuracy (a from the amplitude percent, b from the phase degrees), for
// the 12 readings of each draw in the order run by run, plane by plane, amplitude first.
// Uniform numbers are the top 53 bits of std::mt19937_64, so the figures do not depend on
// the standard library's distributions.
Uncertainty SampleUncertainty(const BalancingJob& job, const Accuracy& accuracy,
                              std::uint64_t seed = UncertaintySeed, int draws = DrawCount);

} // namespace rotekar::advice
