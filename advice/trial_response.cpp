#include "trial_response.h"

#include <cmath>

#include "polar.h"

namespace rotekar::advice {

std::array<TrialResponse, PlaneCount> JudgeTrialRuns(const ReadingSheet& sheet,
                                                     const InfluenceTable* table) {
    std::array<TrialResponse, PlaneCount> responses;
    for (int p = 0; p < PlaneCount; ++p) {
        TrialResponse& r = responses[p];
        const int runIndex = p + 1;
        r.run = runIndex + 1;
        r.plane = p + 1;
        const double before = sheet.Amplitude[0][p];
        const double after = sheet.Amplitude[runIndex][p];
        r.phaseChangeDegrees = std::remainder(
            (sheet.Phase[runIndex][p] - sheet.Phase[0][p]) * DegreesPerRadian, 360.0);
        if (before > 0.0) {
            r.amplitudeChangePercent = (after - before) / before * 100.0;
            if (table)
                r.influenceRatio = table->T[p][p].magnitude / before;
            r.weak = std::fabs(*r.amplitudeChangePercent) < WeakResponseAmplitudePercent &&
                     std::fabs(r.phaseChangeDegrees) < WeakResponsePhaseDegrees;
        } else {
            // From no vibration at all, any reading is a change; none is no change.
            r.weak = after == 0.0;
        }
    }
    return responses;
}

} // namespace rotekar::advice
