/*
 * Turns angles and amplitudes into page positions, arcs and scales, without painting anything.
 * Angles pass through a Dial, which gives the direction of 0° and the sense of growth, and come
 * out as counterclockwise page directions in [0, 360). The scale functions choose a round full
 * scale first, from which the exponent and then the decimals of its labels follow. All functions
 * are free of shared state.
 */
#include "plot_geometry.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace rotekar::report {

namespace {

constexpr double DegreesPerRadian = 57.29577951308232;

// Brings an angle into [0, 360): 725 gives 5 and -90 gives 270.
double Wrapped(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0)
        wrapped += 360.0;
    // fmod of a tiny negative number gives 360 after the addition.
    return wrapped >= 360.0 ? 0.0 : wrapped;
}

double SenseSign(Sense sense) {
    return sense == Sense::Counterclockwise ? 1.0 : -1.0;
}

} // namespace

Dial PhaseDial(PagePoint centre) {
    return {centre, 90.0, Sense::Counterclockwise};
}

Dial RotorScaleDial(PagePoint centre, Sense angles) {
    return {centre, 90.0, angles};
}

// Only an explicit counterclockwise rotation turns the drawing that way, as an empty optional
// compares unequal to it. Lead with a counterclockwise rotor gives angles growing clockwise.
RotorDrawing RotorDrawingFor(job::PhaseSense phaseSense, std::optional<job::Rotation> rotation) {
    const Sense turn =
        rotation == job::Rotation::Counterclockwise ? Sense::Counterclockwise : Sense::Clockwise;
    const Sense against = turn == Sense::Clockwise ? Sense::Counterclockwise : Sense::Clockwise;
    return {turn, phaseSense == job::PhaseSense::Lag ? turn : against};
}

// On a clockwise dial with 0° at the top, 120° is 90 - 120 = -30, wrapped to 330: right and below
// the centre.
double PageDirection(const Dial& dial, double angleDegrees) {
    return Wrapped(dial.zeroDirection + SenseSign(dial.sense) * angleDegrees);
}

PagePoint DialPoint(const Dial& dial, double angleDegrees, double distance) {
    const double direction = PageDirection(dial, angleDegrees) / DegreesPerRadian;
    // The page's y grows downwards, so a direction counterclockwise on the sheet has a
    // negative y component.
    return {dial.centre.x + distance * std::cos(direction),
            dial.centre.y - distance * std::sin(direction)};
}

// From 350 to 10 the difference of -340 wraps to 20, so an arc through 0 stays short; on a
// clockwise dial the sweep is -20.
PageArc DialArc(const Dial& dial, double fromDegrees, double toDegrees) {
    double length = Wrapped(toDegrees - fromDegrees);
    if (length == 0.0)
        length = 360.0;
    return {PageDirection(dial, fromDegrees), SenseSign(dial.sense) * length};
}

// The negated comparison also catches NaN; such values get the default scale of 1 with 5 rings.
// For 230 the power is 100, 200 is too small, and 250 with 5 rings of 50 is returned.
AxisScale NiceScale(double value) {
    if (!(value > 0.0) || !std::isfinite(value))
        return {};
    double power = std::pow(10.0, std::floor(std::log10(value)));
    // log10 may land one step low or high near a power of ten.
    if (power * 10.0 <= value)
        power *= 10.0;
    if (power > value)
        power /= 10.0;
    struct Step {
        double factor;
        int rings;
    };
    // In ascending order, as the first that fits wins. The ring counts keep the ring step round: 2
    // in 4 rings gives 0.5, where 5 would give 0.4.
    constexpr Step Steps[] = {{1.0, 5}, {2.0, 4}, {2.5, 5}, {5.0, 5}, {10.0, 5}};
    for (const Step& step : Steps) {
        // A relative tolerance keeps 2.0000000001 from jumping to the next step.
        if (step.factor * power >= value * (1.0 - 1e-12))
            return {step.factor * power, step.rings};
    }
    return {10.0 * power, 5};
}

// `positions` is a divisor and must be above 0. For 360 positions at radius 100 the dots are about
// 1.05 wide, and numbers have 1.54 points per place, so every 10th is numbered. If no step gives
// enough room, 100 stays.
PositionMarks PositionMarksOn(int positions, double radius) {
    PositionMarks marks;
    const double turn = 2 * std::numbers::pi;
    marks.dotSize = std::min(LargestPositionDot, DotRoomShare * turn * radius / positions);
    const double room = turn * (radius - NumberInset) / positions;
    for (const int step : {1, 2, 5, 10, 20, 50, 100}) {
        marks.numberEvery = step;
        if (room * step >= NumberRoom)
            break;
    }
    return marks;
}

int ScaleExponent(double full) {
    if (!(full > 0.0) || !std::isfinite(full) || (full >= 0.01 && full < 10000.0))
        return 0;
    // 25000 gives 4 and 0.005 gives -3. The small addition keeps an exact power of ten from being
    // floored one too low.
    return static_cast<int>(std::floor(std::log10(full) + 1e-12));
}

int ScaleDecimals(const AxisScale& scale, int exponent) {
    // The step as the label shows it: a full scale of 25000 in 5 rings with exponent 4 gives 0.5,
    // hence one decimal.
    const double step = scale.full / scale.rings / std::pow(10.0, exponent);
    for (int decimals = 0; decimals < 3; ++decimals) {
        const double shifted = step * std::pow(10.0, decimals);
        if (std::fabs(shifted - std::round(shifted)) < 1e-9 * std::max(1.0, shifted))
            return decimals;
    }
    return 3;
}

// A NaN amplitude fails the comparisons and is rejected too.
bool Plottable(double amplitude, double degrees) {
    return amplitude >= 0.0 && amplitude <= LargestPlotAmplitude && std::isfinite(degrees);
}

double ChangeTipReach(double runAmplitude, double runDegrees, double changeAmplitude,
                      double changeDegrees) {
    const PolarPoint change{changeAmplitude, changeDegrees};
    // One change yields exactly one tip, so front() is there. A run of 10 at 0° and a change of 10
    // at 90° reach 14.1, not 20.
    return ChainTips({runAmplitude, runDegrees}, std::span(&change, 1)).front().amplitude;
}

std::vector<PolarPoint> ChainTips(PolarPoint start, std::span<const PolarPoint> changes) {
    const auto radians = [](double degrees) { return degrees * std::numbers::pi / 180.0; };
    std::complex<double> at = std::polar(start.amplitude, radians(start.degrees));
    // A sum this small against the vectors added is rounding: it stands at the centre.
    double added = start.amplitude;
    // Sums all lengths before the walk, so each tip is judged against the whole chain.
    for (const PolarPoint& change : changes)
        added += change.amplitude;
    std::vector<PolarPoint> tips;
    for (const PolarPoint& change : changes) {
        at += std::polar(change.amplitude, radians(change.degrees));
        const double length = std::abs(at);
        // 10 at 0° plus 10 at 180° leaves a rounding remainder far below 2e-11 and becomes the
        // centre, instead of a point with a meaningless phase. Equality counts, so a chain of zero
        // vectors ends there too.
        if (length <= 1e-12 * added)
            tips.push_back({0.0, 0.0});
        else
            tips.push_back({length, Wrapped(std::arg(at) * DegreesPerRadian)});
    }
    return tips;
}

} // namespace rotekar::report
