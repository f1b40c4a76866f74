/*
 * Turns a run number, a trial plane or a role into a pen and a marker, and draws markers, arrows
 * and legend rows with them. The style functions keep no state, so a plot and a legend that ask
 * for the same style get the same look. LegendEntry passes a style's pen to DrawArrow or draws a
 * plain line with it, then hands the marker to DrawMarker in the pen's colour. DrawMarker and
 * DrawArrow restore the painter they were given; LegendEntry leaves the pen of its plain line set.
 */
#include "plot_marks.h"

#include <algorithm>
#include <cmath>

#include <QPainterPath>
#include <QPolygonF>

#include "page_flow.h"
#include "report_fonts.h"

namespace rotekar::report {

namespace {

// Indexed by trial plane - 1, which is also run - 2: trial run 3 and the change of trial plane 2
// share the second colour.
const QColor TrialColours[] = {QColor(0, 70, 170), QColor(185, 30, 30), QColor(0, 115, 55)};

} // namespace

// `run` must be 1 to 4, since runs 2 to 4 index the arrays unchecked. Run 3 gives index 1: the
// second colour and the triangle.
Style RunStyle(int run) {
    if (run == 1)
        return {QPen(Qt::black, 1.6), Marker::FilledCircle};
    constexpr Marker Markers[] = {Marker::Square, Marker::Triangle, Marker::Diamond};
    return {QPen(TrialColours[run - 2], 0.8), Markers[run - 2]};
}

// The pen draws nothing but keeps its colour, because LegendEntry skips the line on Qt::NoPen and
// still colours the marker from the pen.
Style MarkOnly(Marker marker, const QColor& colour) {
    QPen pen(colour);
    pen.setStyle(Qt::NoPen);
    return {pen, marker};
}

Style ChangeStyle(int trialPlane) {
    QPen pen(TrialColours[trialPlane - 1], 1.4);
    // Qt's default square cap lengthens a dash by half a pen width at both ends. The dots' pattern
    // of 1 and 1.6 would become 2 and 0.6, almost a solid line.
    pen.setCapStyle(Qt::FlatCap);
    // Long dashes, dash-dot and dots: told apart without colour.
    const QList<qreal> patterns[] = {{5, 2.5}, {5, 2, 1, 2}, {1, 1.6}};
    // Qt counts dash lengths in pen widths, so at 1.4 wide a dash of 5 is 7 units long. Changing
    // the width stretches the pattern too.
    pen.setDashPattern(patterns[trialPlane - 1]);
    return {pen, Marker::None};
}

QPen FittedSumPen() {
    QPen pen(Qt::black, 1.2);
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern({3, 2});
    return pen;
}

Style PredictedCheckStyle() {
    return MarkOnly(Marker::Circle, Qt::black);
}

Style MeasuredCheckStyle() {
    QPen pen(QColor(110, 40, 140), 1.3);
    pen.setCapStyle(Qt::FlatCap);
    // Dashes longer than the changes' and no arrow head: a run, not a change.
    pen.setDashPattern({8, 2});
    return {pen, Marker::Star};
}

// `size` is nominal: squares and the filled circle keep to it, the other shapes reach past it by
// their own factors. At size 6.5, h is 3.25 and the open circle's radius 4.875.
void DrawMarker(QPainter& painter, Marker marker, QPointF at, double size, const QColor& color) {
    const double h = size / 2.0;
    painter.save();
    painter.setPen(QPen(color, 1.0));
    // White filling hides the lines that meet under an open marker; the filled shapes and the ring
    // replace this brush.
    painter.setBrush(Qt::white);
    switch (marker) {
    case Marker::FilledCircle:
        painter.setBrush(color);
        painter.drawEllipse(at, h, h);
        break;
    case Marker::Square:
        painter.drawRect(QRectF(at.x() - h, at.y() - h, size, size));
        break;
    case Marker::FilledSquare:
        painter.setBrush(color);
        painter.drawRect(QRectF(at.x() - h, at.y() - h, size, size));
        break;
    case Marker::Triangle:
        painter.drawPolygon(QPolygonF({QPointF(at.x(), at.y() - h * 1.2),
                                       QPointF(at.x() + h * 1.1, at.y() + h * 0.8),
                                       QPointF(at.x() - h * 1.1, at.y() + h * 0.8)}));
        break;
    case Marker::Diamond:
        painter.drawPolygon(
            QPolygonF({QPointF(at.x(), at.y() - h * 1.3), QPointF(at.x() + h * 1.1, at.y()),
                       QPointF(at.x(), at.y() + h * 1.3), QPointF(at.x() - h * 1.1, at.y())}));
        break;
    case Marker::Circle:
        // Larger than the others, so that a marker at the same point stays visible inside.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(color, 1.1));
        painter.drawEllipse(at, h * 1.5, h * 1.5);
        break;
    case Marker::Star: {
        painter.setBrush(color);
        painter.setPen(QPen(color, 0.5));
        QPolygonF star;
        // Ten corners, 36 degrees apart, alternate between radius 1.5h and 0.6h. The minus before
        // the cosine puts corner 0 at the top, as y grows downwards on the page.
        for (int i = 0; i < 10; ++i) {
            const double r = (i % 2 == 0 ? 1.5 : 0.6) * h;
            const double a = i * 3.14159265358979323846 / 5.0;
            star << QPointF(at.x() + r * std::sin(a), at.y() - r * std::cos(a));
        }
        painter.drawPolygon(star);
        break;
    }
    case Marker::Cross:
        painter.setPen(QPen(color, 1.4));
        painter.drawLine(QPointF(at.x() - h, at.y() - h), QPointF(at.x() + h, at.y() + h));
        painter.drawLine(QPointF(at.x() - h, at.y() + h), QPointF(at.x() + h, at.y() - h));
        break;
    case Marker::None:
        break;
    }
    painter.restore();
}

void DrawArrow(QPainter& painter, QPointF from, QPointF to, const QPen& pen, double head) {
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const double length = std::hypot(dx, dy);
    painter.save();
    painter.setPen(pen);
    // With the default head of 6, lines up to 7.2 long stay plain. The early return also keeps a
    // zero length out of the divisions below.
    if (length <= head * 1.2) {
        painter.drawLine(from, to);
        painter.restore();
        return;
    }
    const double ux = dx / length;
    const double uy = dy / length;
    // The line stops where the head begins, so that its dashes do not blur the point.
    const QPointF base(to.x() - ux * head, to.y() - uy * head);
    painter.drawLine(from, base);
    // A pen of its own, since the dash pattern of `pen` would break up the head's outline.
    QPen solid(pen.color(), 0.6);
    painter.setPen(solid);
    painter.setBrush(pen.color());
    // (-uy, ux) is the line's direction turned by a right angle; w to each side makes a head of 5
    // units 4 wide.
    const double w = head * 0.4;
    painter.drawPolygon(QPolygonF({to, QPointF(base.x() - uy * w, base.y() + ux * w),
                                   QPointF(base.x() + uy * w, base.y() - ux * w)}));
    painter.restore();
}

double LegendEntry(QPainter& painter, double x, double y, double width, const Style& style,
                   const QString& text, bool arrow) {
    const QFont font = ReportFont(8);
    const double sample = 26.0;
    const double line = LineHeight(painter, font);
    const double mid = y + line / 2.0;
    if (arrow) {
        DrawArrow(painter, QPointF(x, mid), QPointF(x + sample - 2, mid), style.pen, 5.0);
    } else if (style.pen.style() != Qt::NoPen) {
        painter.setPen(style.pen);
        painter.drawLine(QPointF(x, mid), QPointF(x + sample - 4, mid));
    }
    // The marker sits on the end of the plain line, at x + 22, and the text begins 8 further on,
    // clear of the marker's half width.
    DrawMarker(painter, style.marker, QPointF(x + sample - 4, mid), 6.5, style.pen.color());
    // At least one line high, so that the next entry stays clear of this sample.
    return std::max(line, FlowText(painter, font, text, x + sample + 4, y, width - sample - 4));
}

} // namespace rotekar::report
