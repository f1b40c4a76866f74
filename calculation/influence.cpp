#include "influence.h"

#include <cmath>

namespace rotekar {

bool UpdateInfluenceTable(InfluenceTable& table, const ReadingSheet& sheet) {
    for (int d = 0; d < PlaneCount; ++d) {
        const PolarValue runOne{sheet.Amplitude[0][d], sheet.Phase[0][d]};
        for (int i = 0; i < PlaneCount; ++i) {
            const PolarValue trialRun{sheet.Amplitude[i + 1][d], sheet.Phase[i + 1][d]};
            const Components difference = ReadingDifference(trialRun, runOne);
            if (!std::isfinite(difference.x) || !std::isfinite(difference.y))
                return false;
            const double magnitude = Modulus(difference.x, difference.y);
            if (!std::isfinite(magnitude))
                return false;
            table.T[d][i].magnitude = magnitude;
            if (const auto angle = AngleFromComponents(difference.x, difference.y, SnapLimit))
                table.T[d][i].angle = *angle;
        }
    }
    return true;
}

} // namespace rotekar
