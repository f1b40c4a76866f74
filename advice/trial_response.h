// Did each trial weight move the readings enough? Trial run i+1 (runs 2-4) is judged on the
// change its weight made in every plane, as a vector: column i of the influence table.
#pragma once

#include <array>
#include <optional>

#include "influence.h"
#include "reading_sheet.h"

namespace rotekar::advice {

// The field rule asks a trial weight to change the vibration by about 30 % (or its phase
// by about 30°). As a vector: |T(d, i)| should reach 30 % of |V(1, d)| in some plane d.
inline constexpr double WeakChangeShare = 0.3;
// And the change should be at least twice what the reading errors can put into it,
// ε·(|V(1, d)| + |V(i+1, d)|): the influence is then known to within 50 % and 30°.
inline constexpr double WeakChangeToError = 2.0;

struct TrialResponse {
    int run = 0;   // 2-4
    int plane = 0; // 1-3, the plane of the trial weight
    // In the plane of the trial weight, for reading: (A(run) − A(1)) / A(1) in percent (none
    // when run 1 read 0 there), and the phase of this run minus run 1's, −180 to 180 degrees.
    std::optional<double> amplitudeChangePercent;
    double phaseChangeDegrees = 0.0;
    // |T(plane, plane)| / A(1): the trial weight's effect against the vibration it has to
    // correct; none without a complete table or when run 1 read 0.
    std::optional<double> influenceRatio;
    // max_d |T(d, i)| / |V(1, d)|: the largest change in any plane against that plane's run 1
    // (a change from 0 counts as infinite).
    double changeShare = 0.0;
    // max_d |T(d, i)| / (ε·(|V(1, d)| + |V(i+1, d)|)); infinite with ε = 0 and a change.
    double changeToError = 0.0;
    // changeShare < WeakChangeShare or changeToError < WeakChangeToError. Both grow with
    // |T(d, i)|, so a larger change never turns a run weak.
    bool weak = false;
};

// `table` is the job's table after its calculation, or null when it may be incomplete;
// `readingError` is ε.
std::array<TrialResponse, PlaneCount>
JudgeTrialRuns(const ReadingSheet& sheet, const InfluenceTable* table, double readingError);

} // namespace rotekar::advice
