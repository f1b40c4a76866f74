// The polar plot of one plane: the four runs' vibration vectors, the change each trial
// weight made, the vibration the fitted weights should leave, and the check run. A job on a
// stored influence table shows run 1 alone and, in place of the changes, what each plane's
// correction does by that table, one after the other from run 1's tip.
#pragma once

#include <array>
#include <optional>
#include <string>

#include <QPointF>

#include "plot_geometry.h"
#include "reading_position.h"

class QPainter;

namespace rotekar::report {

struct PlotVector {
    double amplitude = 0.0;    // instrument units
    double phaseDegrees = 0.0; // as the instrument counts it
};

struct PolarPlotData {
    int plane = 1;
    std::array<PlotVector, RunCount> runs;
    // The influence table's entries of this plane, T(plane, trial plane): the change each
    // trial weight made as the calculation used it.
    std::array<PlotVector, PlaneCount> changes;
    // Runs 1 to runsShown are drawn: 1 for a job whose trial runs were not read but rebuilt.
    int runsShown = RunCount;
    // The changes drawn each from where the one before ended, not each from run 1's tip.
    bool chained = false;
    std::optional<PlotVector> residual;
    // With a check run: the vibration predicted for the weights on the rotor, and measured.
    std::optional<PlotVector> predictedCheck;
    std::optional<PlotVector> measuredCheck;
    std::string decimalSymbol;
    std::string unit = "ед. прибора"; // of the amplitude ruler
    // The full scale reaches at least this: the largest plane's, when the planes share one.
    double leastReach = 0.0;
};

// The plot's full scale: it reaches every vector the plot draws, and leastReach.
AxisScale FullScale(const PolarPlotData& data);

// The plot's circle has `radius` points for the full scale; the angle labels and the
// amplitude ruler beneath need PolarPlotMargin more on every side (the ruler: below).
inline constexpr double PolarPlotMargin = 26.0;
inline constexpr double PolarRulerDepth = 40.0;

void PaintPolarPlot(QPainter& painter, QPointF centre, double radius, const PolarPlotData& data);

// The check run at a scale of its own, when the big plot's scale leaves it a dot at the
// centre: the measured and predicted check run and the residual, a ring per step, its full
// scale written above it. Returns whether it was drawn (there is a measured check run, and it
// is small on the big plot's scale).
bool PaintCheckInset(QPainter& painter, QPointF centre, double radius, const PolarPlotData& data);

// The height the inset's caption takes above its circle.
inline constexpr double InsetCaptionDepth = 24.0;

} // namespace rotekar::report
