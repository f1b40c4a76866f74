// Did each trial weight move the readings enough? Trial run i (runs 2-4) is judged in the
// plane that carried the weight.
#pragma once

#include <array>
#include <optional>

#include "influence.h"
#include "reading_sheet.h"

namespace rotekar::advice {

// The field rule for a trial weight: it should change the amplitude by at least about 30 %
// or the phase by at least about 30°. A run under both is flagged weak.
inline constexpr double WeakResponseAmplitudePercent = 30.0;
inline constexpr double WeakResponsePhaseDegrees = 30.0;

struct TrialResponse {
    int run = 0;   // 2-4
    int plane = 0; // 1-3, the plane of the trial weight
    // (A(run) − A(1)) / A(1) in percent; none when run 1 read 0 in this plane.
    std::optional<double> amplitudeChangePercent;
    // Phase of this run minus phase of run 1, in degrees from −180 to 180.
    double phaseChangeDegrees = 0.0;
    // |T(plane, plane)| / A(1): the trial weight's effect against the vibration it has to
    // correct; none without a complete table or when run 1 read 0.
    std::optional<double> influenceRatio;
    bool weak = false;
};

// `table` is the job's table after its calculation, or null when it may be incomplete.
std::array<TrialResponse, PlaneCount> JudgeTrialRuns(const ReadingSheet& sheet,
                                                     const InfluenceTable* table);

} // namespace rotekar::advice
