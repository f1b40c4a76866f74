/*
 * Draws one plane's vibration vectors on a dial, and the check run again on a small dial when it
 * would be lost on the big one. FullScale finds the largest amplitude to be drawn and has
 * NiceScale turn it into a full value with rings; a vector's tip then lies at radius * amplitude /
 * full. ChangeEnds serves both the scale and the arrows, so the two agree on where a change ends.
 * Vectors that fail Shown count neither for the scale nor for the drawing. PaintCheckInset
 * measures against FullScale of its own argument, so it needs the same data as the big plot.
 */
#include "polar_plot.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include <QPainter>

#include "page_flow.h"
#include "plot_geometry.h"
#include "plot_marks.h"
#include "qt_text.h"
#include "report_fonts.h"
#include "report_texts.h"

namespace rotekar::report {

namespace {

QPointF ToQt(PagePoint p) {
    return {p.x, p.y};
}

// QString::number writes a dot whatever the locale, so the dot can be replaced safely: 2.5 with
// one decimal and the symbol "," becomes "2,5".
QString Number(double value, int decimals, const std::string& symbol) {
    return QString::number(value, 'f', decimals).replace('.', Q(symbol));
}

void PaintGrid(QPainter& painter, const Dial& dial, double radius, const AxisScale& scale) {
    const QPointF centre = ToQt(dial.centre);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(170, 170, 170), 0.4));
    // Stops short of the last ring, which is the outer circle drawn in black below. With 5 rings
    // the grey ones lie at 1/5 to 4/5 of the radius.
    for (int ring = 1; ring < scale.rings; ++ring) {
        const double r = radius * ring / scale.rings;
        painter.drawEllipse(centre, r, r);
    }
    for (int degrees = 0; degrees < 360; degrees += 30) {
        // The quarter directions are left to the black axes below.
        if (degrees % 90 != 0)
            painter.drawLine(centre, ToQt(DialPoint(dial, degrees, radius)));
    }
    painter.setPen(QPen(Qt::black, 0.7));
    painter.drawEllipse(centre, radius, radius);
    painter.drawLine(ToQt(DialPoint(dial, 0, radius)), ToQt(DialPoint(dial, 180, radius)));
    painter.drawLine(ToQt(DialPoint(dial, 90, radius)), ToQt(DialPoint(dial, 270, radius)));

    const QFont font = ReportFont(7.5);
    for (int degrees = 0; degrees < 360; degrees += 30) {
        const QPointF at = ToQt(DialPoint(dial, degrees, radius + 12));
        const QRectF box(at.x() - 15, at.y() - 6, 30, 12);
        LineText(painter, font, QString::number(degrees) + Q(DegreeSign), box, Qt::AlignCenter);
    }
}

// The amplitude ruler beneath the plot: one radius long, ticks at the rings.
void PaintRuler(QPainter& painter, QPointF centre, double radius, const AxisScale& scale,
                const std::string& symbol, const std::string& unit) {
    // The labels' boxes reach at most 18 below the circle (12 out, then half of 12), so a ruler 26
    // below it passes under them.
    const double y = centre.y() + radius + PolarPlotMargin;
    // Zero stands under the circle's left edge and the full scale under its centre.
    const double left = centre.x() - radius;
    painter.setPen(QPen(Qt::black, 0.7));
    painter.drawLine(QPointF(left, y), QPointF(left + radius, y));
    const int exponent = ScaleExponent(scale.full);
    const int decimals = ScaleDecimals(scale, exponent);
    const QFont font = ReportFont(7);
    for (int ring = 0; ring <= scale.rings; ++ring) {
        const double x = left + radius * ring / scale.rings;
        painter.drawLine(QPointF(x, y - 3), QPointF(x, y));
        // The power of ten is taken out of the tick values and named once in the caption. With a
        // full scale of 0.05, 5 rings and exponent -2, ring 2 reads 0.02 / 0.01 = 2.
        const double value = scale.full * ring / scale.rings / std::pow(10.0, exponent);
        LineText(painter, font, Number(value, decimals, symbol), QRectF(x - 14, y + 1, 28, 10),
                 Qt::AlignCenter);
    }
    QString caption = Q(AmplitudeAxisCaption).arg(Q(unit));
    if (exponent != 0)
        caption += QStringLiteral(", ×10");
    const QFont captionFont = ReportFont(7.5);
    const double captionLeft = left + radius + 8;
    LineText(painter, captionFont, caption,
             QRectF(captionLeft, y - 6, radius + PolarPlotMargin - 8, 12));
    if (exponent != 0) {
        // The power of ten raised, as it is written by hand.
        const double after = captionLeft + TextWidth(painter, captionFont, caption) + 0.5;
        // Set behind the measured width of the caption, which must therefore end in the 10 by now.
        // The hyphen is replaced by a true minus sign.
        LineText(painter, ReportFont(5.5), QString::number(exponent).replace('-', QChar(0x2212)),
                 QRectF(after, y - 10, 20, 8));
    }
}

// Where each change ends, on the plot's own dial.
std::vector<PolarPoint> ChangeEnds(const PolarPlotData& data) {
    const PolarPoint runOne{data.runs[0].amplitude, data.runs[0].phaseDegrees};
    std::vector<PolarPoint> changes;
    for (const PlotVector& change : data.changes)
        changes.push_back({change.amplitude, change.phaseDegrees});
    // Chained, a change starts where the one before ended; otherwise each starts at run 1. With
    // run 1 at 10 and changes of 2 and 3, all at the same phase, the ends are 12 and 15 when
    // chained, 12 and 13 when not.
    if (data.chained)
        return ChainTips(runOne, changes);
    std::vector<PolarPoint> ends;
    // A span of one change keeps the others out of the sum, and its single tip is the end wanted.
    // Either way there is one end per plane, in plane order, as PaintPolarPlot's indexing expects.
    for (const PolarPoint& change : changes)
        ends.push_back(ChainTips(runOne, std::span(&change, 1)).front());
    return ends;
}

bool Shown(const PlotVector& v) {
    return Plottable(v.amplitude, v.phaseDegrees);
}

// An absent vector counts as not shown, so callers may dereference the optional once this returns
// true.
bool Shown(const std::optional<PlotVector>& v) {
    return v && Shown(*v);
}

} // namespace

AxisScale FullScale(const PolarPlotData& data) {
    double largest = 0.0;
    for (int run = 0; run < data.runsShown; ++run) {
        if (Shown(data.runs[run]))
            largest = std::max(largest, data.runs[run].amplitude);
    }
    // A change is drawn from run 1's tip: the scale reaches where it ends.
    for (const PolarPoint& end : ChangeEnds(data)) {
        if (Plottable(end.amplitude, end.degrees))
            largest = std::max(largest, end.amplitude);
    }
    for (const auto& vector : {data.residual, data.predictedCheck, data.measuredCheck}) {
        if (Shown(vector))
            largest = std::max(largest, vector->amplitude);
    }
    // leastReach can only enlarge the scale: with amplitudes up to 3 and a leastReach of 8,
    // NiceScale is given 8.
    return NiceScale(std::max(largest, data.leastReach));
}

void PaintPolarPlot(QPainter& painter, QPointF centre, double radius, const PolarPlotData& data) {
    const std::vector<PolarPoint> chain = ChangeEnds(data);
    const AxisScale scale = FullScale(data);
    const Dial dial = PhaseDial({centre.x(), centre.y()});
    PaintGrid(painter, dial, radius, scale);
    PaintRuler(painter, centre, radius, scale, data.decimalSymbol, data.unit);

    const auto tip = [&](const PlotVector& v) {
        // An amplitude equal to the full scale lands on the outer circle; 3 on a scale of 4 with
        // radius 100 lies 75 from the centre.
        return ToQt(DialPoint(dial, v.phaseDegrees, radius * v.amplitude / scale.full));
    };
    // Trial runs under run 1, the changes over both, the markers on top. What is not Shown
    // is left off, and so is every line from it.
    for (int run = data.runsShown; run >= 1; --run) {
        painter.setPen(RunStyle(run).pen);
        if (Shown(data.runs[run - 1]))
            painter.drawLine(centre, tip(data.runs[run - 1]));
    }
    // Each change starts at run 1's tip (or where the one before ended); it ends at its trial
    // run's tip unless the calculation kept an earlier direction for a change too small to
    // have one.
    bool startShown = Shown(data.runs[0]);
    // The empty point is a placeholder: `start` is read only while startShown is true.
    QPointF start = startShown ? tip(data.runs[0]) : QPointF();
    for (int plane = 1; plane <= PlaneCount; ++plane) {
        const PlotVector end{chain[plane - 1].amplitude, chain[plane - 1].degrees};
        const bool endShown = Shown(end);
        if (startShown && endShown)
            DrawArrow(painter, start, tip(end), ChangeStyle(plane).pen);
        // When chained, an end that is not shown costs two arrows, its own and the next one's. If
        // only end 1 is missing, changes 1 and 2 are left off and change 3 is drawn from end 2.
        // Unchained, `start` stays at run 1's tip.
        if (data.chained) {
            startShown = endShown;
            start = endShown ? tip(end) : QPointF();
        }
    }
    if (Shown(data.measuredCheck)) {
        painter.setPen(MeasuredCheckStyle().pen);
        painter.drawLine(centre, tip(*data.measuredCheck));
    }
    for (int run = data.runsShown; run >= 1; --run) {
        const Style style = RunStyle(run);
        if (Shown(data.runs[run - 1]))
            DrawMarker(painter, style.marker, tip(data.runs[run - 1]), 6.5, style.pen.color());
    }
    if (Shown(data.residual))
        DrawMarker(painter, Marker::Cross, tip(*data.residual), 6.0, Qt::black);
    // The ring is not filled, so a cross or run marker already painted at the same point stays
    // visible within it.
    if (Shown(data.predictedCheck))
        DrawMarker(painter, PredictedCheckStyle().marker, tip(*data.predictedCheck), 6.5,
                   Qt::black);
    if (Shown(data.measuredCheck)) {
        const Style style = MeasuredCheckStyle();
        DrawMarker(painter, style.marker, tip(*data.measuredCheck), 6.5, style.pen.color());
    }
}

// The check run is small on the big plot when it reaches less than this share of its scale.
constexpr double SmallShare = 0.25;

// Both refusals come before any painting, so on false the painter is as it was and the caller can
// use the space otherwise.
bool PaintCheckInset(QPainter& painter, QPointF centre, double radius, const PolarPlotData& data) {
    if (!Shown(data.measuredCheck))
        return false;
    double largest = 0.0;
    // The residual and the prediction count too: on a big scale of 20 the limit is 5, so a
    // measured 2 with a residual of 6 gets no inset.
    for (const auto& vector : {data.residual, data.predictedCheck, data.measuredCheck}) {
        if (Shown(vector))
            largest = std::max(largest, vector->amplitude);
    }
    // With all amplitudes zero there is nothing to scale by. Reaching exactly a quarter of the big
    // scale already counts as large enough.
    if (!(largest > 0.0) || largest >= SmallShare * FullScale(data).full)
        return false;
    // leastReach is left out here on purpose of size: it would bring back the big plot's scale.
    const AxisScale scale = NiceScale(largest);
    const Dial dial = PhaseDial({centre.x(), centre.y()});
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(170, 170, 170), 0.4));
    for (int ring = 1; ring < scale.rings; ++ring)
        painter.drawEllipse(centre, radius * ring / scale.rings, radius * ring / scale.rings);
    painter.setPen(QPen(Qt::black, 0.7));
    painter.drawEllipse(centre, radius, radius);
    painter.drawLine(ToQt(DialPoint(dial, 0, radius)), ToQt(DialPoint(dial, 180, radius)));
    painter.drawLine(ToQt(DialPoint(dial, 90, radius)), ToQt(DialPoint(dial, 270, radius)));
    const QFont font = ReportFont(6.5);
    LineText(painter, font, QStringLiteral("0") + Q(DegreeSign),
             QRectF(centre.x() - 15, centre.y() - radius - 10, 30, 9), Qt::AlignCenter);
    const int exponent = ScaleExponent(scale.full);
    // The rings carry no figures, so the caption gives the full scale: mantissa first, then the
    // power of ten unless the exponent is 0.
    const QString full =
        Number(scale.full / std::pow(10.0, exponent), ScaleDecimals(scale, exponent),
               data.decimalSymbol) +
        (exponent != 0 ? QStringLiteral("·10^") + QString::number(exponent) : QString());
    // The caption may run 40 past the circle on both sides, and starts 10 higher than its own
    // depth to leave room for the 0 degree label.
    FlowText(painter, ReportFont(7, true), Q(InsetCaption).arg(full, Q(data.unit)),
             centre.x() - radius - 40, centre.y() - radius - InsetCaptionDepth - 10,
             2 * radius + 80, true, Qt::AlignHCenter);
    // The same mapping as on the big plot, but with the inset's own scale and dial.
    const auto tip = [&](const PlotVector& v) {
        return ToQt(DialPoint(dial, v.phaseDegrees, radius * v.amplitude / scale.full));
    };
    const PlotVector& measured = *data.measuredCheck;
    painter.setPen(MeasuredCheckStyle().pen);
    painter.drawLine(centre, tip(measured));
    if (Shown(data.residual))
        DrawMarker(painter, Marker::Cross, tip(*data.residual), 6.0, Qt::black);
    if (Shown(data.predictedCheck))
        DrawMarker(painter, PredictedCheckStyle().marker, tip(*data.predictedCheck), 6.5,
                   Qt::black);
    const Style style = MeasuredCheckStyle();
    DrawMarker(painter, style.marker, tip(measured), 6.5, style.pen.color());
    return true;
}

} // namespace rotekar::report
