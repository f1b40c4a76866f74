// Sheets for the rotekar-calc tests: the default readings and variations of them.
#pragma once

#include <array>
#include <string>

#include "texts.h"

namespace rotekar::test {

// [run 0-3][column 0-5], columns Vo1;Fo1;Vo2;Fo2;Vo3;Fo3.
using SheetRows = std::array<std::array<std::string, 6>, 4>;

// The calculator window's defaults, laid out as a sheet.
inline SheetRows DefaultRows() {
    SheetRows rows;
    for (int position = 0; position < ReadingCount; ++position) {
        const ReadingPosition reading = ReadingAt(position);
        const int column = 2 * (reading.plane - 1) + (reading.kind == ReadingKind::Phase ? 1 : 0);
        rows[reading.run - 1][column] = std::string(DefaultReadingTexts[position]);
    }
    return rows;
}

inline SheetRows With(SheetRows rows, int run, int column, std::string text) {
    rows[run - 1][column] = std::move(text);
    return rows;
}

inline SheetRows AllFields(const std::string& text) {
    SheetRows rows;
    for (auto& row : rows)
        row.fill(text);
    return rows;
}

// Every ',' replaced by the given symbol.
inline SheetRows WithSymbol(SheetRows rows, const std::string& symbol) {
    for (auto& row : rows) {
        for (std::string& text : row) {
            for (std::size_t at = text.find(','); at != std::string::npos;
                 at = text.find(',', at + symbol.size()))
                text.replace(at, 1, symbol);
        }
    }
    return rows;
}

// Run 2 with the readings of run 1: a column of zeros in the influence table.
inline SheetRows ZeroDeterminantRows() {
    SheetRows rows = DefaultRows();
    rows[1] = rows[0];
    return rows;
}

// Amplitudes of 10^120: the products of three influence magnitudes leave the double range.
inline SheetRows OverflowRows() {
    SheetRows rows = AllFields("1E120");
    for (int run = 1; run <= 4; ++run) {
        for (int plane = 0; plane < 3; ++plane)
            rows[run - 1][2 * plane + 1] = run - 2 == plane ? "90" : "0";
    }
    return rows;
}

// Plane 1 nearly unchanged by every trial run: its three influence differences are below
// the snap limit, so their angles are whatever the previous calculation left.
inline SheetRows KeptAngleRows() {
    SheetRows rows = DefaultRows();
    rows[1][0] = "7,20001";
    rows[2][0] = "7,20002";
    rows[3][0] = "7,20003";
    for (int run = 1; run < 4; ++run)
        rows[run][1] = rows[0][1];
    return rows;
}

inline std::string SheetText(const SheetRows& rows, const std::string& lineEnd = "\n") {
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c)
            text += (c == 0 ? "" : ";") + row[c];
        text += lineEnd;
    }
    return text;
}

} // namespace rotekar::test
