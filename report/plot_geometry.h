// Where an angle lands on the page. Page coordinates run x to the right and y downwards
// (as QPainter's); "counterclockwise" and "clockwise" are as the reader sees the sheet.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "job/job_details.h"

namespace rotekar::report {

enum class Sense { Counterclockwise, Clockwise };

struct PagePoint {
    double x = 0.0;
    double y = 0.0;
};

// A circular scale drawn on the page: its centre, where its 0° points and the sense in
// which its angles grow.
struct Dial {
    PagePoint centre;
    // The page direction of 0°, in degrees counterclockwise from the rightward horizontal
    // (90: 0° at the top).
    double zeroDirection = 90.0;
    Sense sense = Sense::Counterclockwise;
};

// The instrument's phase in the polar plot: 0° at the top, growing counterclockwise.
Dial PhaseDial(PagePoint centre);
// The rotor's scale of the result angle F as the technician marks it: 0° (the trial weight)
// at the top, F growing in `angles` (RotorDrawingFor).
Dial RotorScaleDial(PagePoint centre, Sense angles = Sense::Clockwise);

// How the rotor is drawn for a job: the sense in which it turns on the page, and the sense in
// which F and the positions grow. F is counted against the sense in which the instrument's
// phase grows as a weight moves: for an instrument that shows the phase lag, the phase grows
// when a weight moves against the rotation, so F grows with the rotation; for one that shows
// the lead, against it. Without a given rotation the rotor is drawn as seen from the side from
// which it turns clockwise.
struct RotorDrawing {
    Sense rotation = Sense::Clockwise;
    Sense angles = Sense::Clockwise;
};
RotorDrawing RotorDrawingFor(job::PhaseSense phaseSense, std::optional<job::Rotation> rotation);

// The page direction of `angleDegrees` on the dial, counterclockwise from the rightward
// horizontal, in [0, 360).
double PageDirection(const Dial& dial, double angleDegrees);

// The point at `distance` page units from the centre, at `angleDegrees` on the dial.
PagePoint DialPoint(const Dial& dial, double angleDegrees, double distance);

// An arc from `fromDegrees` to `toDegrees` read in the dial's sense (an arc through 0 has
// to < from), as QPainter::drawArc wants it: start direction and signed sweep, both in
// degrees counterclockwise on the page. The sweep is never 0 for from != to, and a full
// circle when they are equal.
struct PageArc {
    double startDirection = 0.0;
    double sweep = 0.0;
};
PageArc DialArc(const Dial& dial, double fromDegrees, double toDegrees);

// The smallest 1, 2, 2.5 or 5 times a power of ten that is at least `value` (> 0), and
// the number of rings it is divided into; a plot's full scale that reads well.
struct AxisScale {
    double full = 1.0;
    int rings = 5;
};
AxisScale NiceScale(double value);

// The largest amplitude a plot's full scale can reach (NiceScale of more would be beyond the
// range of numbers). A vector beyond it, or with a phase beyond the range, is left off the
// plot, as its figures read "н.д." in the legend: a line from it would cross the page.
inline constexpr double LargestPlotAmplitude = 1e308;
bool Plottable(double amplitude, double degrees);

// How far from the plot's centre a change drawn from run 1's tip ends: |run 1 + change|,
// both as amplitude and phase on the same dial. The full scale must reach it; the sum of the
// two amplitudes would shrink every vector of a job whose trial runs swing the phase.
double ChangeTipReach(double runAmplitude, double runDegrees, double changeAmplitude,
                      double changeDegrees);

// A vector of a polar plot: its length and its direction on the plot's dial.
struct PolarPoint {
    double amplitude = 0.0;
    double degrees = 0.0;
};

// Where each of a chain of changes ends when each is drawn from where the one before ended,
// the first from `start`: the path a correction's effects take, plane by plane, from run 1
// towards what is left. Degrees in [0, 360); a point at the centre up to rounding (within
// 1e-12 of the lengths added) is the centre, at 0°.
std::vector<PolarPoint> ChainTips(PolarPoint start, std::span<const PolarPoint> changes);

// How the rotor's scale marks `positions` equally spaced places on a rim of `radius` points:
// a dot no wider than DotRoomShare of the room between two places, so that the most positions
// a request may have (advice_settings.h) still show apart, and a number at every
// `numberEvery`-th place (1, 2, 5, 10 … 100), the numbers, on a circle NumberInset inside the
// rim, at least NumberRoom apart.
struct PositionMarks {
    double dotSize = 3.0;
    int numberEvery = 1;
};
inline constexpr double LargestPositionDot = 3.0;
inline constexpr double DotRoomShare = 0.6;
inline constexpr double NumberInset = 12.0;
inline constexpr double NumberRoom = 12.0;
PositionMarks PositionMarksOn(int positions, double radius);

// The power of ten the scale's labels are written in: 0 for a full scale from 0.01 to below
// 10000, else the full scale's own, so that a label never needs more than a few digits.
int ScaleExponent(double full);
// The decimals a label of the ring step needs once divided by 10^exponent (0 to 3).
int ScaleDecimals(const AxisScale& scale, int exponent);

} // namespace rotekar::report
