/*
 * Measures how far each trial run moved the readings from run 1 and marks the runs that moved them
 * too little. The figures for the weight's own plane are for reading only; the weak mark rests on
 * the largest vector changes over all planes.
 */
#include "trial_response.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "complex_job.h"
#include "polar.h"

namespace rotekar::advice {

namespace {

// a / b with 0 / 0 = 0 and a / 0 = ∞: no change from nothing is none, any other is all.
double Share(double a, double b) {
    if (b > 0.0)
        return a / b;
    return a > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
}

} // namespace

std::array<TrialResponse, PlaneCount>
JudgeTrialRuns(const ReadingSheet& sheet, const InfluenceTable* table, double readingError) {
    const ComplexVector before = RunVector(sheet, 1);
    std::array<TrialResponse, PlaneCount> responses;
    for (int p = 0; p < PlaneCount; ++p) {
        TrialResponse& r = responses[p];
        const int runIndex = p + 1;
        r.run = runIndex + 1;
        r.plane = p + 1;
        const double amplitudeBefore = sheet.Amplitude[0][p];
        // The remainder takes the short way round: 350° after 10° is a change of −20°, not 340°.
        r.phaseChangeDegrees = std::remainder(
            (sheet.Phase[runIndex][p] - sheet.Phase[0][p]) * DegreesPerRadian, 360.0);
        // A zero reading in run 1 leaves both ratios empty instead of dividing by it.
        if (amplitudeBefore > 0.0) {
            r.amplitudeChangePercent =
                (sheet.Amplitude[runIndex][p] - amplitudeBefore) / amplitudeBefore * 100.0;
            if (table)
                r.influenceRatio = table->T[p][p].magnitude / amplitudeBefore;
        }
        const ComplexVector after = RunVector(sheet, r.run);
        for (int d = 0; d < PlaneCount; ++d) {
            const double change = std::abs(after(d) - before(d));
            // The two maxima are taken separately and may come from different planes.
            r.changeShare = std::max(r.changeShare, Share(change, std::abs(before(d))));
            r.changeToError =
                std::max(r.changeToError,
                         Share(change, readingError * (std::abs(before(d)) + std::abs(after(d)))));
        }
        // Failing either test is enough to make the run weak.
        r.weak = r.changeShare < WeakChangeShare || r.changeToError < WeakChangeToError;
    }
    return responses;
}

} // namespace rotekar::advice
