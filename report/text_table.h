// A ruled table of text cells; a cell wider than its column breaks at spaces.
#pragma once

#include <vector>

#include <QFont>
#include <QString>

class QPainter;

namespace rotekar::report {

struct TextTable {
    std::vector<double> widths; // points, one per column
    std::vector<std::vector<QString>> rows;
    bool headerRow = true; // the first row is the column captions, in bold
};

// The height the table takes at `font`.
double TableHeight(QPainter& painter, const QFont& font, const TextTable& table);
// Paints it with its top left corner at (x, y); returns its height.
double PaintTable(QPainter& painter, const QFont& font, const TextTable& table, double x, double y);

} // namespace rotekar::report
