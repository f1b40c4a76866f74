// How far the vibration after the trim may be from 0 given the reading accuracy: the trim is
// planned again on copies of the job with every reading (run 1, trial runs, check run) off by
// up to the accuracy, the mistake named for the real readings kept, and each copy's trim is
// applied on the real readings' updated table (with a run-to-run repeatability, each reading
// off by up to the combination of both, advice_settings.h):
//
//   R = V(m) + C'·ΔW(copy),  reported per plane and as ‖R‖ / ‖V(1)‖.
//
// The spread of the copies stands for the error of the real trim; it is checked against true
// residuals in bench/job_campaign.cpp, not a bound.
#pragma once

#include <array>
#include <cstdint>

#include "trim.h"

namespace rotekar::advice {

inline constexpr std::uint64_t TrimSpreadSeed = 1911;
inline constexpr int TrimSpreadDraws = 500;

struct TrimSpread {
    int draws = 0;
    int singularDraws = 0;
    // Percentiles of the amplitude per plane (instrument units).
    std::array<double, PlaneCount> amplitudeMedian{};
    std::array<double, PlaneCount> amplitudeP90{};
    // Percentiles of ‖R‖ / ‖V(1)‖ in percent.
    double percentMedian = 0.0;
    double percentP90 = 0.0;
};

TrimSpread SampleTrimSpread(const JobReadings& readings, const ComplexVector& fitted,
                            const ComplexVector& check, const Diagnosis& diagnosis,
                            const Trim& trim, const Accuracy& accuracy,
                            std::uint64_t seed = TrimSpreadSeed, int draws = TrimSpreadDraws,
                            const Accuracy& repeatability = NoRepeatabilityError);

} // namespace rotekar::advice
