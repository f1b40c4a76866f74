// How much the correction moves when every reading moves within the instrument's accuracy
// (and, when given, every run within its repeatability): the job's own correction solver run
// on many perturbed copies of its sheet.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "advice_settings.h"
#include "balancing_job.h"
#include "spread_statistics.h"

namespace rotekar::advice {

// Five times the draws of a first version, whose 95th percentiles moved by 4-5 % from seed to
// seed on heavy-tailed jobs: an order statistic's place is uncertain by √(n·p·(1 − p))
// draws, 22 of 10,000, and the figures carry their own precision (massPrecision), which
// fewer draws would widen (docs/benchmarks.md measures it). About 1.6 ms of CPU.
inline constexpr int DrawCount = 10000;
// A fixed seed, so the same job always gets the same figures.
inline constexpr std::uint64_t UncertaintySeed = 20261216;
inline constexpr double LowPercentile = 5.0;
inline constexpr double HighPercentile = 95.0;
inline constexpr int AngleArcPercent = 90;
// The percentile's own 95 % interval: the order statistics n·p ± 1.96·√(n·p·(1 − p)).
inline constexpr double PercentileIntervalZ = 1.96;

struct PlaneSpread {
    // Percentiles of the mass in percent of the trial weight, over the draws with results.
    std::optional<double> massLow;
    std::optional<double> massHigh;
    // How far either percentile may lie off the one infinitely many draws would give: the
    // larger half-width of their 95 % order-statistic intervals, percent of the trial weight.
    std::optional<double> massPrecision;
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
// With a repeatability other than 0, each run then gets one more factor and shift of the
// same kind, common to its three readings, drawn run by run after the 12 readings. Uniform
// numbers are the top 53 bits of std::mt19937_64, so the figures do not depend on the
// standard library's distributions. The draws are solved as numbers; no text is made.
// A plane's figures from its draws (masses in any unit; angles of the draws that gave the
// plane a weight), which it sorts in place: the percentiles with their precision and the arc.
PlaneSpread SpreadOfDraws(std::vector<double>& masses, std::vector<double>& angles);

Uncertainty SampleUncertainty(const BalancingJob& job, const AdviceSettings& settings,
                              std::uint64_t seed = UncertaintySeed, int draws = DrawCount);

} // namespace rotekar::advice
