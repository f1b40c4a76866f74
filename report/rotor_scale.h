// The rotor's angle scale of one plane as the technician marks it: 0° at the trial weight,
// the result angle F growing the way the manual counts it, the rotation arrow, the
// correction weight, the positions for weights, the advised pieces, the spread of F and the
// pieces actually fitted.
#pragma once

#include <optional>
#include <vector>

#include <QPointF>

#include "plot_geometry.h"
#include "spread_statistics.h"

class QPainter;

namespace rotekar::report {

struct RotorMarks {
    std::optional<double> correctionDegrees; // none: the plane needs no weight
    std::optional<int> positions;
    std::vector<double> pieceDegrees; // where the advised pieces go
    std::optional<advice::AngleArc> spread;
    // The pieces the request says were fitted, and the direction of their sum (none when
    // they cancel), when it names them.
    std::vector<double> fittedDegrees;
    std::optional<double> fittedSumDegrees;
    // The job's drawing: how the rotor turns and how F grows on the page.
    RotorDrawing drawing;
    // What marks 0°: the trial weight's place, or the plane's own mark in a job of any size.
    bool zeroIsPlaneMark = false;
};

// The labels, the trial weight's mark and the rotation arrow need RotorScaleMargin points
// around the rim.
inline constexpr double RotorScaleMargin = 50.0;

void PaintRotorScale(QPainter& painter, QPointF centre, double radius, const RotorMarks& marks);

// The share of the rim left between the spread arc and the centre.
inline constexpr double SpreadRadiusShare = 0.55;
inline constexpr double CorrectionRadiusShare = 0.72;
// The fitted pieces stand on a ring of their own inside the rim, in line with the advised
// pieces on it and clear of the trial weight's mark and the positions' numbers; their sum
// ends short of the correction's arrow, so that both heads show when the two agree.
inline constexpr double FittedRadiusShare = 0.79;
inline constexpr double FittedSumRadiusShare = 0.64;

} // namespace rotekar::report
