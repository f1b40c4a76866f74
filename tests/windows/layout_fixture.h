// The windows' designed layouts, one fixture file a window (tests/data/*_layout.tsv): one
// row a control, kept apart from the windows' own tables so that a wrong value on either
// side shows. The calculator's is read by the end-to-end test too.
#pragma once

#include <QColor>
#include <QFile>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <utility>

struct ControlLayout {
    QString name;
    QString parent; // "Form1" for the window's own controls, else the group box
    QRect box;
    bool sizedToText = false;
    QString text;
    QColor background; // invalid: the system's
    int fontPixels = 0;
    bool bold = false;
    QString align; // "left", "right", or empty where the control has no alignment
};

// The rows of a fixture file below its header, each split into its `columns` cells.
inline QList<QStringList> FixtureRows(const char* path, qsizetype columns) {
    QList<QStringList> rows;
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", path);
    bool header = true;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        if (line.startsWith(u'#') || line.isEmpty())
            continue;
        if (std::exchange(header, false))
            continue;
        const QStringList cells = line.split(u'\t');
        if (cells.size() != columns)
            qFatal("%s: %d cells expected in: %s", path, int(columns), qPrintable(line));
        rows << cells;
    }
    return rows;
}

inline QColor ColourCell(const QString& cell) {
    const QStringList rgb = cell.split(u',');
    return rgb.size() == 3 ? QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt()) : QColor();
}

inline QRect BoxCells(const QStringList& cells) {
    return QRect(cells[2].toInt(), cells[3].toInt(), cells[4].toInt(), cells[5].toInt());
}

inline QList<ControlLayout> CalculatorLayout() {
    QList<ControlLayout> rows;
    for (const QStringList& cells : FixtureRows(ROTEKAR_CALCULATOR_LAYOUT, 12)) {
        ControlLayout row;
        row.name = cells[0];
        row.parent = cells[1];
        row.box = BoxCells(cells);
        row.sizedToText = cells[6] == u"yes";
        row.text = cells[7];
        row.background = ColourCell(cells[8]);
        row.fontPixels = cells[9].toInt();
        row.bold = cells[10] == u"yes";
        row.align = cells[11];
        rows << row;
    }
    return rows;
}

// A control of the splash, about or message window (tests/data/splash_layout.tsv,
// about_layout.tsv, message_layout.tsv).
struct CardControl {
    QString name;
    QString parent; // the panel, or the window for the panels and the message window's
    QRect box;      // as designed, before any resize rule
    bool sizedToText = false;
    QString text;
    int fontPixels = 0;
    bool bold = false;
    bool underline = false;
    bool unicodeFace = false;
    QColor colour; // invalid: the desktop's window-text colour
};

inline QList<CardControl> WindowLayout(const char* path) {
    QList<CardControl> rows;
    for (const QStringList& cells : FixtureRows(path, 13)) {
        CardControl row;
        row.name = cells[0];
        row.parent = cells[1];
        row.box = BoxCells(cells);
        row.sizedToText = cells[6] == u"yes";
        // The maker's lines are settings of the build.
        if (cells[7] == u"@web")
            row.text = QString::fromUtf8(ROTEKAR_MAKER_WEB);
        else if (cells[7] == u"@email")
            row.text = QString::fromUtf8(ROTEKAR_MAKER_EMAIL);
        else if (cells[7] == u"@city")
            row.text = QString::fromUtf8(ROTEKAR_MAKER_CITY);
        else
            row.text = cells[7];
        row.fontPixels = cells[8].toInt();
        row.bold = cells[9] == u"yes";
        row.underline = cells[10] == u"yes";
        row.unicodeFace = cells[11] == u"unicode";
        row.colour = ColourCell(cells[12]);
        rows << row;
    }
    return rows;
}

inline CardControl LayoutRow(const QList<CardControl>& layout, const QString& name) {
    for (const CardControl& row : layout)
        if (row.name == name)
            return row;
    qFatal("no row %s in the layout", qPrintable(name));
}
