// The legends of a plane page as rows of text, without Qt: which mark each entry shows, its
// caption and its figures. The page paints them with one loop; two entries that would read
// the same (the residual and the check run predicted for the advised pieces) are one.
#pragma once

#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "report_content.h"

namespace rotekar::report {

// What an entry's mark is: the page maps it to a pen and a marker.
enum class LegendMark {
    RunOne,
    TrialRun,         // `index` the run, 2-4
    Change,           // `index` the trial plane, 1-3
    CorrectionEffect, // `index` the weight's plane, 1-3
    Residual,
    PredictedCheck,
    MeasuredCheck,
    Correction,
    Positions,
    Pieces,
    Fitted,
    FittedSum,
    Spread,
};

struct LegendRow {
    LegendMark mark = LegendMark::RunOne;
    int index = 0;
    std::string caption;
    std::string values; // empty: none under the caption
};

// A check-run vector of the plane: a vibration that is 0 up to rounding against run 1 has no
// phase worth showing, as rotekar-calc --jsonl leaves it out.
struct CheckVector {
    double amplitude = 0.0;
    std::optional<double> phaseDegrees;
};
CheckVector CheckVectorOf(const advice::ComplexVector& run, const advice::ComplexVector& runOne,
                          int plane);

// Whether the correction puts a weight in each plane: asked once for the page.
struct PlaneView {
    int plane = 1;
    bool needsWeight = false;
};
PlaneView ViewOfPlane(const ReportContent& content, int plane);

// What the correction weight of `weight`'s plane (1-3) does at the sensor of `plane` by the
// table the correction was calculated with; 0 for a plane without a weight.
std::complex<double> CorrectionEffect(const ReportContent& content, int plane, int weight);

// "6,30 ед., 36,00°", and where the phase was typed beyond a turn, as typed after it
// ("(введено 396°)").
std::string ReadingValue(const ReportContent& content, int plane, int run);

std::vector<LegendRow> PolarLegendRows(const ReportContent& content, const PlaneView& view);
std::vector<LegendRow> RotorLegendRows(const ReportContent& content, const PlaneView& view);

// The rotor drawing's legend of plane `plane` (1-based) of a job of any size: the correction,
// the positions, the pieces to fit and the spread of F.
std::vector<LegendRow> GeneralRotorLegendRows(const ReportContent& content, int plane);

} // namespace rotekar::report
