/*
 * Draws the runs' readings as points on a phase dial, with rings for amplitude and a legend below.
 * SetRuns replaces all data and asks for a repaint; paintEvent then works out size, scale and
 * positions afresh from that data and the widget's size, so nothing else is kept between paints.
 * Reading i must mean the same sensor and speed in every run, because the trial points are joined
 * to the reference by index.
 */
#include "runs_plot.h"

#include <algorithm>
#include <cmath>

#include <QLocale>
#include <QPainter>

#include "plot_geometry.h"
#include "step_texts.h"

namespace rotekar::jobsteps {

namespace {

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QPointF ToQt(report::PagePoint p) {
    return {p.x, p.y};
}

constexpr double DegreesPerRadian = 57.29577951308232;

// std::arg gives an angle from -180 to 180 degrees once converted; negative ones are turned into 0
// to 360, so -90 becomes 270.
double Degrees(std::complex<double> v) {
    const double d = std::arg(v) * DegreesPerRadian;
    return d < 0 ? d + 360.0 : d;
}

} // namespace

// The sensor must not be negative, as the remainder is used as an index. Sensor 8 gets the colour
// of sensor 0, sensor 9 that of sensor 1.
QColor SensorColour(int sensor) {
    static const QColor colours[] = {QColor(0, 90, 200),  QColor(210, 60, 0),  QColor(0, 140, 60),
                                     QColor(150, 0, 160), QColor(170, 120, 0), QColor(0, 150, 170),
                                     QColor(200, 0, 90),  QColor(90, 90, 90)};
    return colours[sensor % 8];
}

RunsPlot::RunsPlot(QWidget* parent) : QWidget(parent) {
    setAccessibleName(Q(texts::PolarPlotName));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

// The lists are taken by value and moved in, so the caller can give them away without a copy.
// update() only schedules the paint, and several calls in a row may end in one.
void RunsPlot::SetRuns(std::vector<int> readingSensor, std::vector<QString> sensorNames,
                       std::vector<PlotRun> runs) {
    readingSensor_ = std::move(readingSensor);
    sensorNames_ = std::move(sensorNames);
    runs_ = std::move(runs);
    update();
}

// Counts whole readings only; those without a value are not drawn either.
int RunsPlot::PointCount() const {
    int count = 0;
    for (const PlotRun& run : runs_)
        count += static_cast<int>(std::count_if(run.readings.begin(), run.readings.end(),
                                                [](const auto& r) { return r.has_value(); }));
    return count;
}

QSize RunsPlot::sizeHint() const {
    return {460, 520};
}

QSize RunsPlot::minimumSizeHint() const {
    return {340, 400};
}

void RunsPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(font());
    const double line = metrics.height();
    // The legend takes a line a sensor under the circle.
    const double legend = line * static_cast<double>(std::max<std::size_t>(sensorNames_.size(), 1));
    // Room for the widest spoke label, kept free on all sides of the circle.
    const double labelRoom = metrics.horizontalAdvance(QStringLiteral("330°")) + 6;
    // The smaller of what width and height allow, but at least 20. For 460 by 520 with a label
    // room of 36 and a legend of 32, the width gives 230 - 36 = 194 and the height 240 - 36 = 204,
    // so the radius is 194.
    const double radius = std::max(
        20.0, std::min(width() / 2.0 - labelRoom, (height() - legend - 8) / 2.0 - labelRoom));
    const report::PagePoint centre{width() / 2.0, labelRoom + radius};
    const report::Dial dial = report::PhaseDial(centre);

    double largest = 0.0;
    for (const PlotRun& run : runs_)
        for (const auto& r : run.readings)
            if (r)
                largest = std::max(largest, std::abs(*r));
    // With no readings, or all of them zero, the scale is made for 1, so the division by the full
    // scale in `point` has a proper number to work with.
    const report::AxisScale scale = report::NiceScale(largest > 0.0 ? largest : 1.0);

    // Rings and spokes.
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    for (int ring = 1; ring <= scale.rings; ++ring) {
        const double r = radius * ring / scale.rings;
        painter.drawEllipse(ToQt(centre), r, r);
    }
    for (int degrees = 0; degrees < 360; degrees += 30) {
        painter.drawLine(ToQt(centre), ToQt(report::DialPoint(dial, degrees, radius)));
        const QPointF at = ToQt(report::DialPoint(dial, degrees, radius + labelRoom / 2));
        const QString label = QString::number(degrees) + QChar(0x00B0);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRectF(at.x() - labelRoom / 2, at.y() - line / 2, labelRoom, line),
                         Qt::AlignCenter, label);
        // The label changed the pen to the text colour; the next spoke needs the grid's again.
        painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    }
    // The full scale, written at the outer ring's top right.
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRectF(centre.x + 4, centre.y - radius, labelRoom * 2, line),
                     Qt::AlignLeft | Qt::AlignTop, QLocale().toString(scale.full, 'g', 6));

    // The distance from the centre is the amplitude's share of the full scale: 6 on a scale of 10
    // with a radius of 200 lies 120 pixels out. The dial decides which way the angle turns.
    const auto point = [&](std::complex<double> v) {
        return ToQt(report::DialPoint(dial, Degrees(v), radius * std::abs(v) / scale.full));
    };
    // Each trial run joined to the reference: the change its weights made.
    const PlotRun* reference =
        runs_.empty() || runs_.front().number != 1 ? nullptr : &runs_.front();
    for (const PlotRun& run : runs_) {
        for (std::size_t i = 0; i < run.readings.size(); ++i) {
            if (!run.readings[i])
                continue;
            const int sensor = i < readingSensor_.size() ? readingSensor_[i] : 0;
            const QColor colour = SensorColour(sensor);
            const QPointF at = point(*run.readings[i]);
            if (reference && &run != reference && i < reference->readings.size() &&
                reference->readings[i]) {
                // The dashed line comes before the circle, so the white filling of the trial point
                // covers the line's end. The reference is filled with the sensor's colour instead.
                painter.setPen(QPen(colour, 1.5, Qt::DashLine));
                painter.drawLine(point(*reference->readings[i]), at);
            }
            painter.setPen(QPen(colour, 1.5));
            painter.setBrush(&run == reference ? QBrush(colour) : QBrush(Qt::white));
            painter.drawEllipse(at, 5, 5);
            // The run's number outside the point, away from the centre, clear of the lines
            // that meet at the reference.
            const QPointF away = at - ToQt(centre);
            const double length = std::hypot(away.x(), away.y());
            // At the centre there is no direction away from it, and the division would fail at
            // zero, so within one pixel the number goes to the upper right.
            const QPointF unit = length > 1.0 ? away / length : QPointF(0.7, -0.7);
            const QPointF label = at + unit * (line * 0.9);
            painter.setPen(colour);
            painter.drawText(QRectF(label.x() - line, label.y() - line / 2, line * 2, line),
                             Qt::AlignCenter, QString::number(run.number));
        }
    }
    // The legend: a colour a sensor.
    double y = centre.y + radius + labelRoom;
    for (std::size_t s = 0; s < sensorNames_.size(); ++s) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(SensorColour(static_cast<int>(s)));
        painter.drawRect(QRectF(8, y + line * 0.25, line * 0.5, line * 0.5));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRectF(8 + line, y, width() - 16 - line, line),
                         Qt::AlignLeft | Qt::AlignVCenter, sensorNames_[s]);
        y += line;
    }
}

} // namespace rotekar::jobsteps
