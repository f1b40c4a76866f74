/*
 * Paints one slot a visit inside fixed margins, scaled so that the largest figure reaches the top.
 * SetVisits replaces the list and asks for a repaint; paintEvent works everything else out afresh
 * from the list, the widget's size and the palette, so no computed figure has to be kept in step.
 * Within a painting the order counts, since later strokes cover earlier ones and the pen and brush
 * stay set until changed.
 */
#include "history_plot.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "job_texts.h"

namespace rotekar::jobwindow {

HistoryPlot::HistoryPlot(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QString::fromUtf8(texts::HistoryPlotName));
    setMinimumHeight(120);
}

void HistoryPlot::SetVisits(std::vector<reg::VisitRecord> visits) {
    visits_ = std::move(visits);
    update();
}

QSize HistoryPlot::sizeHint() const {
    return {360, 150};
}

void HistoryPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The left margin holds the scale figure; the 34 below hold the job numbers (2 to 16 under the
    // axis) and the legend (16 to 30).
    const QRectF area = QRectF(rect()).adjusted(40, 10, -10, -34);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
    double largest = 0.0;
    for (const auto& visit : visits_)
        largest = std::max({largest, visit.before.value_or(0.0), visit.after.value_or(0.0)});
    // Leaves before the divisions below, by the number of visits in step and by largest in y.
    if (visits_.empty() || largest <= 0.0) {
        painter.drawText(area, Qt::AlignCenter, QString::fromUtf8(texts::HistoryNone));
        return;
    }
    painter.drawText(QRectF(0, area.top() - 6, 36, 14), Qt::AlignRight,
                     QString::number(largest, 'g', 3));
    // The half step centres a visit in its slot: at a widget width of 360 the area is 310 wide
    // from 40, so two visits have step 155 and stand at 117.5 and 272.5.
    const double step = area.width() / static_cast<double>(visits_.size());
    const auto x = [&](std::size_t i) {
        return area.left() + step * (static_cast<double>(i) + 0.5);
    };
    const auto y = [&](double v) { return area.bottom() - v / largest * area.height(); };
    // Before in one colour, after in another; a line joins the two of a visit, so that each
    // visit reads as its fall.
    const QColor beforeColour(200, 60, 40);
    const QColor afterColour(30, 120, 60);
    for (std::size_t i = 0; i < visits_.size(); ++i) {
        const auto& visit = visits_[i];
        // Drawn before the dots so that they lie over its ends; a visit with one figure gets its
        // dot but no line.
        if (visit.before && visit.after) {
            painter.setPen(QPen(palette().color(QPalette::Mid), 1.5));
            painter.drawLine(QPointF(x(i), y(*visit.before)), QPointF(x(i), y(*visit.after)));
        }
        for (const auto& [value, colour] :
             {std::pair{visit.before, beforeColour}, std::pair{visit.after, afterColour}}) {
            if (!value)
                continue;
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawEllipse(QPointF(x(i), y(*value)), 4.5, 4.5);
        }
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRectF(x(i) - step / 2, area.bottom() + 2, step, 14), Qt::AlignCenter,
                         QString::fromUtf8(texts::JobNumber) + QString::number(visit.job));
    }
    painter.setPen(beforeColour);
    painter.drawText(QRectF(area.left(), area.bottom() + 16, area.width() / 2, 14), Qt::AlignLeft,
                     QString::fromUtf8(texts::HistoryBefore));
    painter.setPen(afterColour);
    painter.drawText(QRectF(area.center().x(), area.bottom() + 16, area.width() / 2, 14),
                     Qt::AlignLeft, QString::fromUtf8(texts::HistoryAfter));
}

} // namespace rotekar::jobwindow
