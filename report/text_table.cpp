/*
 * Measures and paints a ruled table of text cells. Both passes take a row's height from RowHeight,
 * so the height a caller reserves on a page is the one the painting fills. Painting goes over the
 * rows twice, shading and text first and the rules after. Nothing is kept between calls, but the
 * painter's pen and brush are not put back.
 */
#include "text_table.h"

#include <algorithm>

#include <QPainter>

#include "page_flow.h"

namespace rotekar::report {

namespace {

constexpr double Padding = 3.0;

QFont RowFont(const QFont& font, const TextTable& table, std::size_t row) {
    QFont rowFont = font;
    rowFont.setBold(table.headerRow && row == 0);
    return rowFont;
}

// The tallest cell sets the height, and one line is the least, so a row of empty cells keeps its
// space. Text gets the column less Padding on both sides, 64 points of a 70-point column.
// PaintTable must use the same width, or its lines would break otherwise than measured.
double RowHeight(QPainter& painter, const QFont& font, const TextTable& table, std::size_t row) {
    double height = LineHeight(painter, font);
    const auto& cells = table.rows[row];
    for (std::size_t c = 0; c < cells.size() && c < table.widths.size(); ++c)
        height = std::max(height, FlowText(painter, RowFont(font, table, row), cells[c], 0, 0,
                                           table.widths[c] - 2 * Padding, false));
    return height + 2 * Padding;
}

} // namespace

double TableHeight(QPainter& painter, const QFont& font, const TextTable& table) {
    double height = 0.0;
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        height += RowHeight(painter, font, table, r);
    return height;
}

double PaintTable(QPainter& painter, const QFont& font, const TextTable& table, double x,
                  double y) {
    double width = 0.0;
    for (const double w : table.widths)
        width += w;
    double top = y;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const double height = RowHeight(painter, font, table, r);
        if (table.headerRow && r == 0)
            painter.fillRect(QRectF(x, top, width, height), QColor(232, 232, 232));
        double left = x;
        const auto& cells = table.rows[r];
        // Goes by columns, not cells: a short row leaves its last columns blank, and cells beyond
        // the last column are not drawn.
        for (std::size_t c = 0; c < table.widths.size(); ++c) {
            if (c < cells.size())
                FlowText(painter, RowFont(font, table, r), cells[c], left + Padding, top + Padding,
                         table.widths[c] - 2 * Padding);
            left += table.widths[c];
        }
        top += height;
    }
    // The rules last, so that a header's shading does not cover them.
    painter.setPen(QPen(Qt::black, 0.5));
    painter.setBrush(Qt::NoBrush);
    double rule = y;
    // One rule more than there are rows, to close the table at the bottom.
    for (std::size_t r = 0; r <= table.rows.size(); ++r) {
        painter.drawLine(QPointF(x, rule), QPointF(x + width, rule));
        if (r < table.rows.size())
            rule += RowHeight(painter, font, table, r);
    }
    double left = x;
    for (std::size_t c = 0; c <= table.widths.size(); ++c) {
        painter.drawLine(QPointF(left, y), QPointF(left, top));
        if (c < table.widths.size())
            left += table.widths[c];
    }
    return top - y;
}

} // namespace rotekar::report
