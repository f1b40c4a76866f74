/*
 * Draws one plane's angle scale in layers, later marks lying over earlier ones. PaintRotorScale
 * builds a Dial from the job's drawing, and the marks are placed through it, so they follow the
 * same sense of counting. The scale and rotation arrow come first, then the spread, positions,
 * arrows and pieces, with the centre dot last. The painter's pen and brush are changed along the
 * way and not restored, so a caller must set its own afterwards.
 */
#include "rotor_scale.h"

#include <cmath>

#include <QPainter>
#include <QPolygonF>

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

QRectF Square(QPointF centre, double radius) {
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// Draws with the painter's current pen, which the caller must set first. Qt takes arc angles in
// sixteenths of a degree, so a sweep of 45° is passed as 720; rounding keeps the ends from being
// cut short by truncation.
void DrawDialArc(QPainter& painter, const Dial& dial, double radius, double from, double to) {
    const PageArc arc = DialArc(dial, from, to);
    painter.drawArc(Square(ToQt(dial.centre), radius),
                    static_cast<int>(std::lround(arc.startDirection * 16)),
                    static_cast<int>(std::lround(arc.sweep * 16)));
}

void PaintScale(QPainter& painter, const Dial& dial, double radius, bool zeroIsPlaneMark) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.drawEllipse(ToQt(dial.centre), radius, radius);
    painter.setPen(QPen(Qt::black, 0.6));
    // Starts at 10 because 0° gets the triangle instead of a tick. The multiples of 30, which also
    // carry numbers, get the longer ticks.
    for (int degrees = 10; degrees < 360; degrees += 10) {
        const double length = degrees % 30 == 0 ? 6.0 : 3.0;
        painter.drawLine(ToQt(DialPoint(dial, degrees, radius)),
                         ToQt(DialPoint(dial, degrees, radius + length)));
    }
    const QFont font = ReportFont(7.5);
    for (int degrees = 30; degrees < 360; degrees += 30) {
        const QPointF at = ToQt(DialPoint(dial, degrees, radius + 15));
        LineText(painter, font, QString::number(degrees) + Q(DegreeSign),
                 QRectF(at.x() - 15, at.y() - 6, 30, 12), Qt::AlignCenter);
    }
    // The trial weight's place is the scale's 0°.
    // Clear of a piece fitted at position 0, which sits on the rim.
    const QPointF tip = ToQt(DialPoint(dial, 0, radius + 5));
    painter.setPen(QPen(Qt::black, 0.9));
    painter.setBrush(Qt::white);
    // The triangle's base is set straight above its tip in page coordinates, which fits only
    // because the dial's 0° is at the top.
    painter.drawPolygon(
        QPolygonF({tip, QPointF(tip.x() - 4.5, tip.y() - 9), QPointF(tip.x() + 4.5, tip.y() - 9)}));
    LineText(painter, ReportFont(7.5, true),
             Q(zeroIsPlaneMark ? PlaneMarkCaption : TrialMarkCaption),
             QRectF(tip.x() - 50, tip.y() - 22, 100, 12), Qt::AlignCenter);
}

// The way the rotor turns: an arrow beside the rim at the lower right of the scale.
void PaintRotation(QPainter& painter, const Dial& dial, double radius, Sense rotation) {
    const double r = radius + 34;
    // 105° to 150° of a clockwise dial lie at the lower right of the page; on a
    // counterclockwise dial the same place is 210° to 255°.
    const bool clockwise = dial.sense == Sense::Clockwise;
    const double low = clockwise ? 105 : 210;
    const double high = clockwise ? 150 : 255;
    // Towards growing angles when the rotor turns the way the dial counts.
    const bool growing = (rotation == Sense::Clockwise) == clockwise;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1.0));
    // The arc stops 4° short of the tip to leave room for the arrowhead. On a clockwise dial with
    // a clockwise rotor it runs from 105° to 146°, and the head ends at 150°.
    DrawDialArc(painter, dial, r, growing ? low : low + 4, growing ? high - 4 : high);
    const double tip = growing ? high : low;
    const QPointF end = ToQt(DialPoint(dial, tip, r));
    // A point 6° back along the arc gives the arrowhead nearly the arc's own direction at the tip.
    const QPointF before = ToQt(DialPoint(dial, growing ? tip - 6 : tip + 6, r));
    DrawArrow(painter, before, end, QPen(Qt::black, 1.0), 7.0);
    const QPointF label = ToQt(DialPoint(dial, (low + high) / 2, r + 12));
    LineText(painter, ReportFont(7.5), Q(RotationCaption),
             QRectF(label.x() - 4, label.y() - 6, 60, 12));
}

void PaintPositions(QPainter& painter, const Dial& dial, double radius, int positions) {
    const QFont font = ReportFont(6.5);
    const PositionMarks marks = PositionMarksOn(positions, radius);
    for (int j = 0; j < positions; ++j) {
        // The floating 360.0 keeps the fractions: position 1 of 7 lies at about 51.43°, where
        // integer division would give 51°.
        const double degrees = 360.0 * j / positions;
        DrawMarker(painter, Marker::FilledCircle, ToQt(DialPoint(dial, degrees, radius)),
                   marks.dotSize, Qt::black);
        // Position 0 is numbered whatever the step; the others only at multiples of it, while each
        // position still gets its dot.
        if (j % marks.numberEvery == 0) {
            const QPointF at = ToQt(DialPoint(dial, degrees, radius - NumberInset + 1));
            LineText(painter, font, QString::number(j), QRectF(at.x() - 10, at.y() - 5, 20, 10),
                     Qt::AlignCenter);
        }
    }
}

} // namespace

void PaintRotorScale(QPainter& painter, QPointF centre, double radius, const RotorMarks& marks) {
    const Dial dial = RotorScaleDial({centre.x(), centre.y()}, marks.drawing.angles);
    PaintScale(painter, dial, radius, marks.zeroIsPlaneMark);
    PaintRotation(painter, dial, radius, marks.drawing.rotation);
    // An angle beyond the range of numbers has no place on the rim: its mark is left off.
    const auto placed = [](const std::optional<double>& degrees) {
        return degrees && std::isfinite(*degrees);
    };
    // Both ends must be finite, since the arc and its end ticks are drawn from the pair.
    if (marks.spread && std::isfinite(marks.spread->from) && std::isfinite(marks.spread->to)) {
        QPen pen(QColor(120, 120, 120), 4.0);
        // Qt's default square cap would lengthen the band by half the pen's width at each end and
        // overstate the spread.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The radius shares keep the marks on separate rings: for a rim of 100 points the spread
        // lies at 55, the fitted sum ends at 64, the correction at 72, and the fitted pieces stand
        // at 79.
        const double r = radius * SpreadRadiusShare;
        DrawDialArc(painter, dial, r, marks.spread->from, marks.spread->to);
        painter.setPen(QPen(Qt::black, 0.8));
        for (const double end : {marks.spread->from, marks.spread->to})
            painter.drawLine(ToQt(DialPoint(dial, end, r - 5)), ToQt(DialPoint(dial, end, r + 5)));
    }
    // Painted before the advised pieces, which share the rim, so that a piece's square covers the
    // dot of its position.
    if (marks.positions)
        PaintPositions(painter, dial, radius, *marks.positions);
    if (placed(marks.correctionDegrees)) {
        const QPointF end =
            ToQt(DialPoint(dial, *marks.correctionDegrees, radius * CorrectionRadiusShare));
        DrawArrow(painter, centre, end, QPen(Qt::black, 1.8), 9.0);
    }
    // What was fitted inside what was advised: a piece fitted where it was advised shows as
    // the fitted diamond in line with the advised square.
    if (placed(marks.fittedSumDegrees)) {
        const QPointF end =
            ToQt(DialPoint(dial, *marks.fittedSumDegrees, radius * FittedSumRadiusShare));
        DrawArrow(painter, centre, end, FittedSumPen(), 8.0);
    }
    for (const double degrees : marks.fittedDegrees) {
        if (placed(degrees))
            DrawMarker(painter, FittedPieceMarker,
                       ToQt(DialPoint(dial, degrees, radius * FittedRadiusShare)), FittedPieceSize,
                       Qt::black);
    }
    for (const double degrees : marks.pieceDegrees) {
        if (placed(degrees))
            DrawMarker(painter, Marker::FilledSquare, ToQt(DialPoint(dial, degrees, radius)), 7.0,
                       PieceColour);
    }
    // Drawn last so that it covers the tails of both arrows, which start at the centre.
    DrawMarker(painter, Marker::FilledCircle, centre, 3.0, Qt::black);
}

} // namespace rotekar::report
