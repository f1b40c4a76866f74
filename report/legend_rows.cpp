/*
 * Turns the figures of one computed report into the text rows of a plane's legends.
 * PolarLegendRows gathers the vibration vectors at the plane's sensor; RotorLegendRows and
 * GeneralRotorLegendRows gather the weights to put on the rotor. The builders read the
 * ReportContent they are given, append rows in a fixed order and keep nothing between calls.
 * Planes, runs and weights count from 1 in the arguments and from 0 in the tables, hence the many
 * "- 1". Vectors pass through VectorText or VibrationText, which replace one with a non-finite
 * amplitude by the no-data text.
 */
#include "legend_rows.h"

#include <cmath>
#include <complex>
#include <cstdlib>

#include "conclusion_content.h"
#include "fitted_marks.h"
#include "polar.h"
#include "report_figures.h"
#include "report_texts.h"
#include "residual.h"
#include "result_format.h"
#include "texts.h"
#include "texts/advice_texts.h"
#include "texts/line_pattern.h"
#include "uncertainty.h"

namespace rotekar::report {

namespace {

using cli::Fill;

// Brings an angle in radians into one turn of degrees. An infinite or NaN angle comes out as NaN,
// which VectorText then writes as no data.
double Degrees(double radians) {
    double degrees = std::fmod(radians * DegreesPerRadian, 360.0);
    // fmod keeps the sign of its first argument: -450 leaves -90, and the added turn makes it 270.
    if (degrees < 0)
        degrees += 360.0;
    return degrees;
}

// A vector whose amplitude left the range of numbers reads н.д. as a whole.
std::string VectorText(const ReportContent& content, double amplitude, double degrees) {
    const std::string& symbol = content.decimalSymbol;
    if (!std::isfinite(amplitude))
        return std::string(NoDataText);
    // With a finite amplitude, a phase that is not finite loses just its own part of the text; the
    // amplitude stays readable.
    return Fill(LegendVector, {AmplitudeText(amplitude, symbol), VibrationUnit(content.job),
                               std::isfinite(degrees) ? FormatFixedTwo(degrees, symbol) + "°"
                                                      : std::string(NoDataText)});
}

// A vibration with its phase ("н.д." where it is 0 up to rounding), or "н.д." alone beyond
// the range of numbers.
std::string VibrationText(const ReportContent& content, double amplitude,
                          std::optional<double> phaseDegrees) {
    const std::string& symbol = content.decimalSymbol;
    if (!std::isfinite(amplitude))
        return std::string(NoDataText);
    return Fill(LegendVector, {VibrationAmplitudeText(amplitude, phaseDegrees, symbol),
                               VibrationUnit(content.job), DegreesText(phaseDegrees, symbol)});
}

// The phase as typed, when it names the angle beyond a turn (396 for 36): none otherwise.
std::optional<std::string> TypedBeyondTurn(const ReportContent& content, int plane, int run) {
    // A stored job keeps typed text for run 1 alone, so later runs have nothing to quote.
    if (content.stored && run > 1)
        return std::nullopt;
    // In runOne the phase of plane p sits at 2(p - 1) + 1, that is at 1, 3 and 5 for planes 1, 2
    // and 3.
    const std::string& typed = content.stored
                                   ? content.stored->runOne[2 * (plane - 1) + 1]
                                   : content.readings[ReadingIndex(ReadingKind::Phase, plane, run)];
    // The replacing is done on a copy, so that the caller gets the text back exactly as typed.
    std::string number = typed;
    // An empty decimal symbol would be found at every position and the loop would not end, hence
    // the check. The search goes on one past the replaced place, so a symbol that is itself "." is
    // not found again and again.
    for (std::size_t at = number.find(content.decimalSymbol);
         !content.decimalSymbol.empty() && at != std::string::npos;
         at = number.find(content.decimalSymbol, at + 1))
        number.replace(at, content.decimalSymbol.size(), ".");
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    // No leading number, a non-finite one, or one already in [0, 360) gives nothing to add.
    // "396,5" with a decimal comma reads as 396.5 and is returned as "396,5"; "-10" is returned
    // too, "36" is not.
    if (end == number.c_str() || !std::isfinite(value) || (value >= 0.0 && value < 360.0))
        return std::nullopt;
    return typed;
}

// The pieces the request says were fitted in `plane`, and their sum.
void FittedRows(std::vector<LegendRow>& rows, const std::vector<job::FittedPiece>& fitted,
                int plane, const std::string& symbol) {
    // The marks supply the sum, while the list of pieces is built here from the same `fitted`;
    // both are limited to this plane, so the two rows describe the same pieces.
    const FittedMarks marks = FittedMarksOfPlane(fitted, plane);
    std::string pieces;
    for (const job::FittedPiece& piece : fitted) {
        if (piece.plane == plane)
            pieces += (pieces.empty() ? "" : "; ") + MassText(piece.grams, true, symbol) + ", F " +
                      DegreesText(piece.angleDegrees, symbol);
    }
    // This row appears even with no piece in the plane, and then says so.
    rows.push_back({LegendMark::Fitted, 0, std::string(FittedLegend),
                    pieces.empty() ? std::string(FittedNoneText) : pieces});
    // A sum is worth a row only when there is something to add. Without sumDegrees the sum has no
    // direction, and the text for pieces that cancel takes the place of the figures.
    if (!pieces.empty())
        rows.push_back({LegendMark::FittedSum, 0, std::string(FittedSumLegend),
                        marks.sumDegrees ? MassText(marks.sumGrams, true, symbol) + ", F " +
                                               DegreesText(marks.sumDegrees, symbol)
                                         : std::string(FittedCancelText)});
}

} // namespace

// T(plane, weight) times the weight in trial weights, turned to its angle F (F grows against
// the phase).
std::complex<double> CorrectionEffect(const ReportContent& content, int plane, int weight) {
    const auto& result = content.outcome.result;
    const int k = weight - 1;
    // The question is put for the weight's plane, not the sensor's. The exact zero returned here
    // is what PolarLegendRows tests for to write that there is no weight.
    if (!ViewOfPlane(content, weight).needsWeight)
        return {};
    // The row of T is the sensor's plane, the column the weight's.
    const PolarValue& t = content.calculator.influence.T[plane - 1][k];
    // Multiplying two polar numbers multiplies the magnitudes and adds the angles. With T at 30°
    // and the weight at F = 50°, the effect points to 30 - 50 = -20°, which Degrees later shows as
    // 340°. A mass equal to TrialMassPercent counts as one trial weight and leaves the magnitude
    // of T unchanged.
    return std::polar(t.magnitude, t.angle) *
           std::polar(result.mass[k] / TrialMassPercent, -result.angle[k] / DegreesPerRadian);
}

CheckVector CheckVectorOf(const advice::ComplexVector& run, const advice::ComplexVector& runOne,
                          int plane) {
    const advice::Complex v = run(plane - 1);
    CheckVector vector{std::abs(v), std::nullopt};
    // The limit is a share of run 1 at the same plane, so it scales with the machine's vibration.
    // The comparison is strict: when both amplitudes are 0 there is still no phase.
    if (vector.amplitude > advice::RoundingResidualShare * std::abs(runOne(plane - 1)))
        vector.phaseDegrees = Degrees(std::arg(v));
    return vector;
}

// CorrectionEffect asks through this function as well, so a view made here and the computed effect
// agree on whether a plane has a weight.
PlaneView ViewOfPlane(const ReportContent& content, int plane) {
    return {plane, PlaneNeedsWeight(content.outcome.result, plane)};
}

std::string ReadingValue(const ReportContent& content, int plane, int run) {
    // The sheet is indexed by run first and plane second, the other way round from T, whose first
    // index is the plane.
    const ReadingSheet& sheet = content.calculator.sheet;
    // Reduced to a turn, as the plot draws it; the phase as typed follows where it differs.
    const double phase = sheet.Phase[run - 1][plane - 1];
    std::string text = VectorText(content, sheet.Amplitude[run - 1][plane - 1],
                                  std::isfinite(phase) ? Degrees(phase) : phase);
    // A phase typed as 396 has just been written as 36,00°; the typed text follows so that the
    // reader recognises the entry.
    if (const auto typed = TypedBeyondTurn(content, plane, run))
        text += " " + Fill(TypedPhaseText, {*typed});
    return text;
}

// Builds the legend of the vibration plot: run 1, then what the influence table came from or leads
// to, then the residual and the check run where the content has them.
std::vector<LegendRow> PolarLegendRows(const ReportContent& content, const PlaneView& view) {
    std::vector<LegendRow> rows;
    const int plane = view.plane;
    rows.push_back(
        {LegendMark::RunOne, 1, std::string(RunOneLegend), ReadingValue(content, plane, 1)});
    // With a stored table there are no trial runs to list, so the effects of the correction
    // weights take the place of the trial runs and the changes below.
    if (content.stored) {
        for (int weight = 1; weight <= PlaneCount; ++weight) {
            const std::complex<double> e = CorrectionEffect(content, plane, weight);
            rows.push_back({LegendMark::CorrectionEffect, weight,
                            Fill(CorrectionEffectLegend, {std::to_string(weight)}),
                            e == 0.0 ? std::string(NoWeightText)
                                     : VectorText(content, std::abs(e), Degrees(std::arg(e)))});
        }
    }
    // Run r belongs to trial r - 1, so run 2 is captioned with 2 and 1. The test of `stored` in
    // the condition skips the loop altogether for a stored table.
    for (int run = 2; run <= RunCount && !content.stored; ++run)
        rows.push_back({LegendMark::TrialRun, run,
                        Fill(TrialRunLegend, {std::to_string(run), std::to_string(run - 1)}),
                        ReadingValue(content, plane, run)});
    const InfluenceTable& table = content.calculator.influence;
    for (int trial = 1; trial <= PlaneCount && !content.stored; ++trial) {
        const PolarValue& t = table.T[plane - 1][trial - 1];
        // The caption takes the trial and its run, so trial 1 goes with run 2, matching the rows
        // above.
        rows.push_back({LegendMark::Change, trial,
                        Fill(ChangeLegend, {std::to_string(trial), std::to_string(trial + 1)}),
                        VectorText(content, t.magnitude, Degrees(t.angle))});
    }
    std::optional<std::string> residual;
    if (content.advice && content.advice->residual) {
        const auto& r = (*content.advice->residual)[plane - 1];
        // A calculated figure: never «0,00, н.д.», which reads like a perfect measurement.
        residual = r.phaseDegrees || !std::isfinite(r.amplitude)
                       ? VibrationText(content, r.amplitude, r.phaseDegrees)
                       : std::string(ZeroResidualText);
    }
    std::optional<std::string> predicted;
    // The measured run is required too, although only the prediction is written here: a set
    // `predicted` then guarantees that the measured run further down can be dereferenced.
    if (content.check && content.check->predicted && content.check->measured) {
        const CheckVector v =
            CheckVectorOf(*content.check->predicted, content.check->runOne, plane);
        // A missing phase with a finite amplitude means 0 up to rounding and gets its own wording.
        // A non-finite amplitude goes to VibrationText instead, which writes no data.
        predicted = v.phaseDegrees || !std::isfinite(v.amplitude)
                        ? VibrationText(content, v.amplitude, v.phaseDegrees)
                        : std::string(ZeroResidualText);
    }
    // The check run predicted for the advised pieces is the residual: one entry says both.
    if (residual && predicted && *residual == *predicted) {
        // The comparison is made on the finished texts, so two figures that differ below the
        // printed digits merge as well. The merged row carries the mark of the predicted check.
        rows.push_back(
            {LegendMark::PredictedCheck, 0, std::string(ResidualIsPredictedLegend), *residual});
    } else {
        if (residual)
            rows.push_back({LegendMark::Residual, 0, std::string(ResidualLegend), *residual});
        if (predicted)
            rows.push_back(
                {LegendMark::PredictedCheck, 0, std::string(PredictedCheckLegend), *predicted});
    }
    if (predicted) {
        // A measured vector without a phase keeps its amplitude in the text: it is a reading, so
        // the wording for a calculated zero does not apply.
        const CheckVector v = CheckVectorOf(*content.check->measured, content.check->runOne, plane);
        rows.push_back({LegendMark::MeasuredCheck, 0, std::string(MeasuredCheckLegend),
                        VibrationText(content, v.amplitude, v.phaseDegrees)});
    }
    return rows;
}

// Builds the rotor drawing's legend for a job with the fixed number of planes. The correction row
// is there in every case; the others depend on the advice and the check run.
std::vector<LegendRow> RotorLegendRows(const ReportContent& content, const PlaneView& view) {
    std::vector<LegendRow> rows;
    const std::string& symbol = content.decimalSymbol;
    const auto& advice = content.advice;
    // Pieces are given in grams only when the trial weights' grams are known.
    const bool grams = advice && advice->settings.trialGrams.has_value();
    const int p = view.plane - 1;

    // Captions and texts share one layout: a first entry for each plane, then a second one,
    // PlaneCount further on. With three planes, plane 2 takes entries 1 and 4.
    std::string correction = std::string(ResultCaptions[p]) + " " + content.outcome.texts[p] +
                             ", " + std::string(ResultCaptions[PlaneCount + p]) + " " +
                             content.outcome.texts[PlaneCount + p];
    if (advice && advice->weights && (*advice->weights)[p].grams)
        correction += "; " + MassText(*(*advice->weights)[p].grams, true, symbol);
    if (!view.needsWeight)
        correction += "; " + std::string(NoWeightText);
    rows.push_back({LegendMark::Correction, 0, std::string(CorrectionLegend), correction});

    if (advice && advice->settings.positions) {
        const int n = *advice->settings.positions;
        // The step between neighbouring positions is a full turn divided by their number: 12
        // positions are 30,00° apart.
        rows.push_back(
            {LegendMark::Positions, 0,
             Fill(PositionsLegendPattern, {std::to_string(n), FormatFixedTwo(360.0 / n, symbol)}),
             ""});
    }
    if (advice && advice->weights)
        rows.push_back({LegendMark::Pieces, 0, std::string(PiecesLegend),
                        PiecesText((*advice->weights)[p], grams, symbol)});
    if (content.check && content.check->fitted)
        FittedRows(rows, *content.check->fitted, view.plane, symbol);
    // The row is left out when this plane's uncertainty has no arc for the angle.
    if (advice && advice->uncertainty && advice->uncertainty->planes[p].angle) {
        const auto& arc = *advice->uncertainty->planes[p].angle;
        rows.push_back({LegendMark::Spread, 0,
                        Fill(SpreadLegendPattern, {std::to_string(advice::AngleArcPercent)}),
                        std::string(cli::AngleLetter) + " " + std::string(cli::FromWord) + " " +
                            DegreesText(arc.from, symbol) + " " + std::string(cli::ToWord) + " " +
                            DegreesText(arc.to, symbol)});
    }
    return rows;
}

// `content.general` is dereferenced unchecked, so the caller must pass the content of a general
// job.
std::vector<LegendRow> GeneralRotorLegendRows(const ReportContent& content, int plane) {
    std::vector<LegendRow> rows;
    const GeneralReportContent& general = *content.general;
    const std::string& symbol = content.decimalSymbol;
    const auto k = static_cast<std::size_t>(plane - 1);
    const double grams = general.outcome.grams[k];
    std::string correction =
        Fill(GeneralCorrectionValue,
             {MassText(grams, true, symbol), DegreesText(general.outcome.angleDegrees[k], symbol)});
    const std::vector<advice::FittedWeight> pieces = CorrectionPieces(general, plane - 1);
    // The negated form also takes in a mass that is NaN, which "grams <= 0.0" would let through.
    if (!(grams > 0.0))
        correction += "; " + std::string(NoWeightText);
    rows.push_back({LegendMark::Correction, 0, std::string(CorrectionLegend), correction});
    // Positions and weight step are looked up for this plane, as they may differ from plane to
    // plane.
    const advice::AdviceSettings own = PlaneSettingsOf(general, plane - 1);
    if (own.positions) {
        const int n = *own.positions;
        rows.push_back(
            {LegendMark::Positions, 0,
             Fill(PositionsLegendPattern, {std::to_string(n), FormatFixedTwo(360.0 / n, symbol)}),
             ""});
    }
    // Without positions or a weight step the correction is not split to suit the rotor, and a list
    // of pieces would add nothing to the first row. With one of them, an empty list is stated in
    // words.
    if (own.positions || own.weightStep) {
        std::string text;
        for (const advice::FittedWeight& piece : pieces)
            text += (text.empty() ? "" : "; ") + PieceText(piece, true, symbol);
        rows.push_back({LegendMark::Pieces, 0, std::string(PiecesLegend),
                        text.empty() ? std::string(cli::NothingToFitText) : text});
    }
    if (general.fitted)
        FittedRows(rows, *general.fitted, plane, symbol);
    if (general.advice && general.advice->spread) {
        // Entries are matched by the plane number they carry, not by their place in the list, so a
        // plane without an entry simply gets no row.
        for (const advice::GeneralPlaneSpread& spread : general.advice->spread->planes) {
            if (spread.plane != plane || !spread.grams.angle)
                continue;
            const auto& arc = *spread.grams.angle;
            rows.push_back({LegendMark::Spread, 0,
                            Fill(SpreadLegendPattern, {std::to_string(advice::AngleArcPercent)}),
                            std::string(cli::AngleLetter) + " " + std::string(cli::FromWord) + " " +
                                DegreesText(arc.from, symbol) + " " + std::string(cli::ToWord) +
                                " " + DegreesText(arc.to, symbol)});
        }
    }
    return rows;
}

} // namespace rotekar::report
