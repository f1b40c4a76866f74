/*
 * Lays text out from top to bottom over pages of fixed size and paints the running header and the
 * footer. y_ is the shared position: Reserve checks it against the bottom, Paragraph moves it down
 * and NextPage sets it back to the top. The constructor paints the first header, NextPage ends one
 * page and begins another, and Close must come last to paint the final footer. The free functions
 * measure and draw with the metrics of the painter's own device.
 */
#include "page_flow.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include "qt_text.h"
#include "report_fonts.h"
#include "report_texts.h"

namespace rotekar::report {

PageFlow::PageFlow(PageSink& sink, QString runningHeader, int totalPages)
    : sink_(sink), runningHeader_(std::move(runningHeader)), totalPages_(totalPages) {
    PaintHeader();
}

void PageFlow::Reserve(double height) {
    // A block starting at the very top stays there even if it is too tall; without the second test
    // a blank page would be put before it.
    if (y_ + height > ContentBottom && y_ > ContentTop)
        NextPage();
}

void PageFlow::NextPage() {
    // The footer comes first, while the painter is still on the old page and page_ still holds its
    // number.
    PaintFooter();
    sink_.NewPage();
    ++page_;
    y_ = ContentTop;
    PaintHeader();
}

void PageFlow::Paragraph(const QFont& font, const QString& text) {
    QTextLayout layout(text, font, Painter().device());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(ContentWidth);
    layout.endLayout();
    Painter().setPen(Qt::black);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // Reserve may turn the page and reset y_, so it has to run before the line is drawn.
        Reserve(line.height());
        // Each line drawn on its own, so that a page break may fall between any two.
        line.draw(&Painter(), QPointF(ContentLeft, y_ - line.y()));
        y_ += line.height();
    }
}

void PageFlow::Close() {
    PaintFooter();
}

void PageFlow::PaintHeader() {
    QPainter& p = Painter();
    const QFont font = ReportFont(7.5);
    LineText(p, font, runningHeader_, QRectF(ContentLeft, MarginTop, ContentWidth, 12));
    p.setPen(QPen(Qt::black, 0.5));
    p.drawLine(QPointF(ContentLeft, MarginTop + 14), QPointF(ContentRight, MarginTop + 14));
}

void PageFlow::PaintFooter() {
    QPainter& p = Painter();
    p.setPen(QPen(Qt::black, 0.5));
    const double y = PageHeight - MarginBottom - 14;
    p.drawLine(QPointF(ContentLeft, y), QPointF(ContentRight, y));
    // A total of 0 means that it is not given, and the current page number stands in for it.
    const QString text =
        totalPages_ > 0 ? Q(PageNumberText(page_, totalPages_)) : Q(PageNumberText(page_, page_));
    LineText(p, ReportFont(7.5), text, QRectF(ContentLeft, y + 2, ContentWidth, 12),
             Qt::AlignRight | Qt::AlignVCenter);
}

// Lays the text out the same way whether or not it paints, so a call with `paint` false gives the
// height the painted text will take. It does not turn pages; the caller has to make room first.
double FlowText(QPainter& painter, const QFont& font, const QString& text, double x, double y,
                double width, bool paint, Qt::Alignment align) {
    // Broken at spaces, and inside a word only when the word alone is wider than the line
    // (a reading typed with many digits), so that nothing runs into the next column.
    QTextLayout layout(text, font, painter.device());
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    double height = 0.0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0.0, height));
        height += line.height();
    }
    layout.endLayout();
    if (paint) {
        painter.setPen(Qt::black);
        layout.draw(&painter, QPointF(x, y));
    }
    return height;
}

// Draws a single line and shortens it with an ellipsis where it is wider than `box`. The painter
// keeps the font and the black pen set here, so callers set their own pen afterwards.
void LineText(QPainter& painter, const QFont& font, const QString& text, const QRectF& box,
              Qt::Alignment align) {
    const QFontMetricsF metrics(font, painter.device());
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(box, static_cast<int>(align) | Qt::TextSingleLine,
                     metrics.elidedText(text, Qt::ElideRight, box.width()));
}

double LineHeight(QPainter& painter, const QFont& font) {
    return QFontMetricsF(font, painter.device()).height();
}

// Measures with the font passed in; the font currently set on the painter plays no part.
double TextWidth(QPainter& painter, const QFont& font, const QString& text) {
    return QFontMetricsF(font, painter.device()).horizontalAdvance(text);
}

} // namespace rotekar::report
