// The symbols of the plots and their legends: markers, arrows and line styles that stay
// apart in black-and-white print.
#pragma once

#include <QPainter>
#include <QPen>
#include <QString>

namespace rotekar::report {

enum class Marker {
    FilledCircle,
    Square,
    Triangle,
    Diamond,
    Cross,
    FilledSquare,
    Circle,
    Star,
    None
};

struct Style {
    QPen pen;
    Marker marker = Marker::None;
};

// Run 1 and trial runs 2-4; the change each trial weight made (trial plane 1-3).
Style RunStyle(int run);
// A marker without a line, for the legend.
Style MarkOnly(Marker marker, const QColor& colour);
// The fitted pieces on the rotor.
inline const QColor PieceColour(185, 30, 30);
// The pieces the request says were fitted: open black diamonds against the advised pieces'
// filled squares, and their sum as a dashed arrow, told apart without colour.
inline constexpr Marker FittedPieceMarker = Marker::Diamond;
inline constexpr double FittedPieceSize = 8.0;
QPen FittedSumPen();
Style ChangeStyle(int trialPlane);
// The check run: the vibration predicted for the weights on the rotor (a ring, no line) and
// the one measured (a star at the end of a long-dashed line from the centre).
Style PredictedCheckStyle();
Style MeasuredCheckStyle();

void DrawMarker(QPainter& painter, Marker marker, QPointF at, double size, const QColor& color);
// A line with a filled head at `to`; the head is left off when the line is shorter than it.
void DrawArrow(QPainter& painter, QPointF from, QPointF to, const QPen& pen, double head = 6.0);

// A legend entry at (x, y): a sample of the line and marker, then the text in `width`;
// returns its height.
double LegendEntry(QPainter& painter, double x, double y, double width, const Style& style,
                   const QString& text, bool arrow = false);

} // namespace rotekar::report
