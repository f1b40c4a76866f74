// The calculator window's designed layout, read from the fixture that the end-to-end test
// reads too (tests/data/calculator_layout.tsv): one row a control, kept apart from the
// window's own tables so that a wrong value on either side shows.
#pragma once

#include <QColor>
#include <QFile>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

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

inline QList<ControlLayout> CalculatorLayout() {
    QList<ControlLayout> rows;
    QFile file(QStringLiteral(ROTEKAR_CALCULATOR_LAYOUT));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", ROTEKAR_CALCULATOR_LAYOUT);
    bool header = true;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        if (line.startsWith(u'#') || line.isEmpty())
            continue;
        if (std::exchange(header, false))
            continue;
        const QStringList cells = line.split(u'\t');
        if (cells.size() != 12)
            qFatal("calculator layout: 12 cells expected in: %s", qPrintable(line));
        ControlLayout row;
        row.name = cells[0];
        row.parent = cells[1];
        row.box = QRect(cells[2].toInt(), cells[3].toInt(), cells[4].toInt(), cells[5].toInt());
        row.sizedToText = cells[6] == u"yes";
        row.text = cells[7];
        if (const QStringList rgb = cells[8].split(u','); rgb.size() == 3)
            row.background = QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt());
        row.fontPixels = cells[9].toInt();
        row.bold = cells[10] == u"yes";
        row.align = cells[11];
        rows << row;
    }
    return rows;
}
