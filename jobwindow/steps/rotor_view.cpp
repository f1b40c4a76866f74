#include "rotor_view.h"

#include <algorithm>

#include <QImage>
#include <QPainter>

#include "report_fonts.h"

namespace rotekar::jobsteps {

namespace {

// The report draws a rim of this many points with RotorScaleMargin around it; the widget
// scales the whole to its size.
constexpr double DrawnRadius = 110.0;
constexpr int Side = 440;

} // namespace

void LoadDrawingFonts() {
    static const bool loaded = !report::LoadReportFonts(QStringLiteral(ROTEKAR_FONT_FOLDER));
    (void)loaded;
}

RotorView::RotorView(report::RotorMarks marks, QWidget* parent)
    : QWidget(parent), marks_(std::move(marks)) {
    LoadDrawingFonts();
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // Large enough to read the positions' numbers at arm's length, no larger: a one-plane job
    // would otherwise fill the screen with one circle.
    setFixedSize(Side, Side);
}

QSize RotorView::sizeHint() const {
    return {Side, Side};
}

void RotorView::paintEvent(QPaintEvent*) {
    // The report draws in points, its fonts sized in points too: on an image of 72 dots an
    // inch a point of text is a point of the drawing, as on the PDF, so the labels keep their
    // places whatever the screen's resolution.
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(palette().color(QPalette::Base));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const double drawn = 2 * (DrawnRadius + report::RotorScaleMargin);
        const double scale = std::min(width(), height()) * ratio / drawn;
        painter.translate(image.width() / 2.0, image.height() / 2.0);
        painter.scale(scale, scale);
        report::PaintRotorScale(painter, QPointF(0, 0), DrawnRadius, marks_);
    }
    image.setDevicePixelRatio(ratio);
    QPainter(this).drawImage(QPointF(0, 0), image);
}

} // namespace rotekar::jobsteps
