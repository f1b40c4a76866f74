// One sheet of readings for every test layer: the 24 texts in pass order (what the core
// reads), with the views the other layers need: a reading by plane and run, a sheet line's
// column (what rotekar-calc's sheet mode reads), the sheet as text and as numbers. Planes and runs
// count from 1, as the captions do (Vo1 … Fo3, пуск 1 … пуск 4).
#pragma once

#include <complex>
#include <cstdlib>
#include <numbers>
#include <stdexcept>
#include <string>
#include <string_view>

#include "reading_position.h"
#include "texts.h"

namespace rotekar::test {

// The position of the amplitude and of the phase of a plane (1-3) in a run (1-4).
constexpr int Vo(int plane, int run) {
    return ReadingIndex(ReadingKind::Amplitude, plane, run);
}
constexpr int Fo(int plane, int run) {
    return ReadingIndex(ReadingKind::Phase, plane, run);
}

// A sheet line has six columns, Vo1;Fo1;Vo2;Fo2;Vo3;Fo3: the plane by pairs, amplitude first.
inline constexpr int SheetColumns = 2 * PlaneCount;
constexpr int AtColumn(int run, int column) {
    return ReadingIndex(column % 2 == 0 ? ReadingKind::Amplitude : ReadingKind::Phase,
                        column / 2 + 1, run);
}

struct Sheet {
    ReadingTexts texts; // in pass order

    // The calculator window's defaults.
    static Sheet Defaults() {
        Sheet sheet;
        for (int position = 0; position < ReadingCount; ++position)
            sheet.texts[position] = std::string(DefaultReadingTexts[position]);
        return sheet;
    }
    static Sheet AllSame(const std::string& text) {
        Sheet sheet;
        sheet.texts.fill(text);
        return sheet;
    }

    Sheet& Set(int position, std::string text) {
        texts.at(position) = std::move(text);
        return *this;
    }
    Sheet With(int position, std::string text) const {
        Sheet copy = *this;
        return copy.Set(position, std::move(text));
    }
    // The text in a sheet line's column (0-5) of a run (1-4).
    const std::string& Cell(int run, int column) const { return texts.at(AtColumn(run, column)); }

    // Every ',' replaced by the given symbol.
    Sheet WithSymbol(const std::string& symbol) const {
        Sheet copy = *this;
        for (std::string& text : copy.texts) {
            for (std::size_t at = text.find(','); at != std::string::npos;
                 at = text.find(',', at + symbol.size()))
                text.replace(at, 1, symbol);
        }
        return copy;
    }

    // The numeric view, for oracles that compute from the sheet instead of restating it: a
    // reading's text as a number, read here with std::strtod (a comma taken as the point), not
    // by the program's own parser. A text that is not a whole number is a fault of the test.
    double Number(int position) const {
        std::string text = texts.at(position);
        for (char& c : text)
            c = c == ',' ? '.' : c;
        char* end = nullptr;
        const double x = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0')
            throw std::invalid_argument("not a number: " + texts.at(position));
        return x;
    }
    double Amplitude(int plane, int run) const { return Number(Vo(plane, run)); }
    double PhaseDegrees(int plane, int run) const { return Number(Fo(plane, run)); }
    // A·e^(iφ), the phase as read (396° as it stands).
    std::complex<double> Reading(int plane, int run) const {
        return std::polar(Amplitude(plane, run),
                          PhaseDegrees(plane, run) * std::numbers::pi / 180.0);
    }

    // The sheet as rotekar-calc reads it: a line per run, the columns separated by ';'.
    std::string Text(std::string_view lineEnd = "\n") const {
        std::string text;
        for (int run = 1; run <= RunCount; ++run) {
            for (int column = 0; column < SheetColumns; ++column)
                text += (column == 0 ? "" : ";") + Cell(run, column);
            text += lineEnd;
        }
        return text;
    }
};

// Run 2 with the readings of run 1: a column of zeros in the influence table.
inline Sheet RunTwoEqualToRunOne() {
    Sheet sheet = Sheet::Defaults();
    for (int plane = 1; plane <= PlaneCount; ++plane) {
        sheet.Set(Vo(plane, 2), sheet.texts[Vo(plane, 1)]);
        sheet.Set(Fo(plane, 2), sheet.texts[Fo(plane, 1)]);
    }
    return sheet;
}

// Every amplitude 10^200 times its default: the products of three influence magnitudes
// leave the double range.
inline Sheet HugeAmplitudes() {
    Sheet sheet = Sheet::Defaults();
    for (int position = 0; position < ReadingCount; position += 2)
        sheet.Set(position, std::string(DefaultReadingTexts[position]) + "E200");
    return sheet;
}

// Amplitudes of 10^120, each trial run turning its own plane by 90°: again the products of
// three influence magnitudes leave the double range.
inline Sheet AmplitudesOf1E120() {
    Sheet sheet = Sheet::AllSame("1E120");
    for (int run = 1; run <= RunCount; ++run) {
        for (int plane = 1; plane <= PlaneCount; ++plane)
            sheet.Set(Fo(plane, run), run - 1 == plane ? "90" : "0");
    }
    return sheet;
}

// Run 2, plane 1 differs from run 1 by half the snap limit: that influence has a magnitude
// but no direction of its own, so it keeps the angle of the previous calculation.
inline Sheet TinyChangeInPlaneOne() {
    return Sheet::Defaults()
        .Set(Vo(1, 1), "7,2")
        .Set(Fo(1, 1), "0")
        .Set(Vo(1, 2), "7,20005")
        .Set(Fo(1, 2), "0")
        .Set(Vo(1, 3), "1")
        .Set(Fo(1, 3), "90")
        .Set(Vo(1, 4), "2")
        .Set(Fo(1, 4), "45");
}

// Plane 1 nearly unchanged by every trial run: its three influence differences are below
// the snap limit, so their angles are whatever the previous calculation left.
inline Sheet PlaneOneNearlyUnchanged() {
    Sheet sheet = Sheet::Defaults();
    const std::string phase = sheet.texts[Fo(1, 1)];
    return sheet.Set(Vo(1, 2), "7,20001")
        .Set(Vo(1, 3), "7,20002")
        .Set(Vo(1, 4), "7,20003")
        .Set(Fo(1, 2), phase)
        .Set(Fo(1, 3), phase)
        .Set(Fo(1, 4), phase);
}

} // namespace rotekar::test
