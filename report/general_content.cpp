/*
 * Turns a job's request, its solution, the advice and the check run into the worded tables,
 * sentences and paragraphs of the report. Each public function reads what it is given and keeps no
 * state, so they can be called in any order. Tables are rows of ready text, mostly with a header
 * row first, and the amplitudes, angles and masses go through shared formatters that take the
 * number symbol. An absent optional part gives an empty result or a fixed text in its place.
 * Planes and readings count from 0 in the solution and from 1 on the page.
 */
#include "general_content.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "conclusion_content.h"
#include "conclusion_texts.h"
#include "general_pieces.h"
#include "general_solve.h"
#include "general_texts.h"
#include "polar.h"
#include "report_figures.h"
#include "report_texts.h"
#include "residual.h"
#include "residual_unbalance.h"
#include "texts.h"
#include "texts/advice_texts.h"
#include "texts/line_pattern.h"
#include "trim_pieces.h"

namespace rotekar::report {

namespace {

using cli::Fill;

// A phase as the instrument reads it, 0 to <360 degrees.
double PhaseDegrees(std::complex<double> v) {
    // std::arg gives -180 to 180 degrees, so a negative angle moves up one turn: -90 becomes 270.
    // A tiny negative one rounds to exactly 360 in that addition, and the return brings it back to
    // 0.
    double degrees = std::arg(v) * DegreesPerRadian;
    if (degrees < 0.0)
        degrees += 360.0;
    return degrees >= 360.0 ? degrees - 360.0 : degrees;
}

std::string Vibration(std::complex<double> v, const std::string& unit, const std::string& symbol) {
    return Fill(VibrationCell,
                {AmplitudeText(std::abs(v), symbol), unit, DegreesText(PhaseDegrees(v), symbol)});
}

// A vibration that is 0 up to the rounding of the solve against `before` has no phase.
bool Rounding(std::complex<double> v, double before) {
    // With `before` at 0 only an exact 0 passes, and a NaN on either side counts as not rounding,
    // so it goes on to the formatters as it is.
    return std::abs(v) <= advice::RoundingResidualShare * before;
}

std::string Percent(double value, double of, const std::string& symbol) {
    // Written as a negated comparison so that a NaN reference is refused together with zero and
    // negative ones. A value of 5 against 20 gives 25 %.
    if (!(of > 0.0) || !std::isfinite(value) || !std::isfinite(of))
        return std::string(NoDataText);
    return FigureText(100.0 * value / of, symbol) + " %";
}

std::string Whole(double value) {
    // llround has no defined result for an infinity or a NaN, so these are answered before it is
    // reached.
    if (!std::isfinite(value))
        return std::string(NoDataText);
    return std::to_string(static_cast<long long>(std::llround(value)));
}

int Readings(const GeneralReportContent& content) {
    // The first run sets the number of rows for the tables by point, so there must be at least one
    // run, and every other vector read beside it needs at least as many readings.
    return static_cast<int>(content.request.job.runs.front().readings.size());
}

const Eigen::VectorXcd& Reference(const GeneralReportContent& content) {
    // Run 1 is what the shares and reductions are measured against. The reference points into
    // `content`, so it lives no longer than that.
    return content.request.job.runs.front().readings;
}

std::string PiecesWords(const std::vector<advice::FittedWeight>& pieces,
                        const std::string& symbol) {
    // An empty list is a result of its own, nothing to fit in this plane, and gets words so that
    // the table cell isn't left blank.
    if (pieces.empty())
        return std::string(cli::NothingToFitText);
    std::string text;
    for (const advice::FittedWeight& piece : pieces)
        text += (text.empty() ? "" : "; ") + PieceText(piece, true, symbol);
    return text;
}

std::string Place(const std::optional<int>& position, double angleDegrees,
                  const std::string& symbol) {
    const std::string angle = DegreesText(angleDegrees, symbol);
    // With numbered positions both the number and the angle are shown; otherwise the angle stands
    // alone. Callers pass no position when the plane has none.
    return position ? Fill(PositionValue, {std::to_string(*position), angle}) : angle;
}

// `k` counts planes from 0. Radii come with the rotor's data, so without a rotor each plane gets
// the same fixed text.
std::string Radius(const GeneralReportContent& content, int k, const std::string& symbol) {
    const auto& rotor = content.request.rotor;
    return rotor ? ShortFigure(rotor->radiusMm[static_cast<std::size_t>(k)], symbol)
                 : std::string(NoRadiusText);
}

std::string Verdict(const GeneralReportContent& content, const std::string& symbol) {
    // The order matters: a missing check run is reported first, even when the rotor's data are
    // missing too. The rotor is named as the reason only when a check run was given.
    if (!content.request.checkRun)
        return std::string(NoCheckRunVerdict);
    const auto& rotor = content.request.rotor;
    if (!content.check || !rotor || !content.check->tolerance)
        return std::string(NoRotorVerdict);
    const std::string grade = ShortFigure(rotor->gradeMmPerS, symbol);
    switch (content.check->tolerance->verdict) {
    case advice::Verdict::Within:
        return Fill(WithinVerdict, {grade});
    case advice::Verdict::Over:
        return Fill(OverVerdict, {grade});
    case advice::Verdict::Undecided:
        return Fill(UndecidedVerdict, {grade});
    case advice::Verdict::NoTolerance:
        // Leaves the switch for the sentence below it. Having no default case lets the compiler
        // warn when a verdict is added without a sentence.
        break;
    }
    return Fill(NoToleranceVerdict, {grade});
}

std::string NextStep(const GeneralReportContent& content, const advice::AdviceSettings& settings,
                     const std::string& symbol) {
    // Tests the evaluated check, while the verdict starts from the check run in the request.
    // Without an evaluated check there is no step to read.
    if (!content.check)
        return std::string(NoCheckRunStep);
    const advice::GeneralCheck& c = *content.check;
    switch (c.nextStep) {
    case advice::NextStep::Finished:
        return std::string(FinishedStep);
    case advice::NextStep::Trim:
        return std::string(TrimStep);
    case advice::NextStep::CorrectPlacement:
        return std::string(WeightsMissingStep);
    case advice::NextStep::RepeatCheckRun:
        // The amounts come from the settings passed in, so the sentence quotes the accuracy the
        // job is configured with.
        return Fill(RepeatCheckStep, {FigureText(settings.accuracy.amplitudePercent, symbol),
                                      FigureText(settings.accuracy.phaseDegrees, symbol)});
    case advice::NextStep::CheckReference:
        return std::string(UnexplainedStep);
    }
    return {};
}

std::string VerdictWord(advice::Verdict verdict) {
    switch (verdict) {
    case advice::Verdict::Within:
        return std::string(WithinWord);
    case advice::Verdict::Over:
        return std::string(OverWord);
    case advice::Verdict::Undecided:
    // The table has one word for both cases; the sentence built by Verdict keeps them apart.
    case advice::Verdict::NoTolerance:
        break;
    }
    return std::string(UndecidedWord);
}

} // namespace

std::string GeneralTitle(int planes) {
    // A count outside the word list takes its nearest end instead of reading past it: 0 planes
    // gets the first word, and a count above the list the last.
    const int index = std::clamp(planes, 1, static_cast<int>(PlaneCountWords.size())) - 1;
    return Fill(GeneralReportTitle, {PlaneCountWords[static_cast<std::size_t>(index)]});
}

std::string PointName(const job::GeneralRequest& request, int reading, const std::string& symbol) {
    const std::size_t sensors = request.sensors.size();
    const auto at = static_cast<std::size_t>(reading);
    // Readings run through all the sensors at one speed before the next speed starts. With 2
    // sensors, reading 3 is sensor index 3 % 2 = 1 at speed index 3 / 2 = 1. The sensor list must
    // not be empty, as its size is the divisor.
    const std::string& sensor = request.sensors[at % sensors];
    if (request.speedsRpm.empty())
        return sensor;
    return Fill(PointAtSpeed, {sensor, ShortFigure(request.speedsRpm[at / sensors], symbol)});
}

std::vector<GeneralRows> GeneralReadingTables(const GeneralReportContent& content,
                                              const std::string& unit, const std::string& symbol,
                                              int runsATable) {
    // Pointers avoid copying the readings. They point into `content`, which outlives this call,
    // and nothing of them is kept in the returned text.
    const advice::GeneralJob& job = content.request.job;
    // The columns: every run, the slow roll and the check run where given.
    std::vector<std::pair<std::string, const Eigen::VectorXcd*>> columns;
    for (std::size_t r = 0; r < job.runs.size(); ++r)
        columns.emplace_back(r == 0 ? std::string(RunOneColumn)
                                    : Fill(RunNColumn, {std::to_string(r + 1)}),
                             &job.runs[r].readings);
    if (job.slowRoll)
        columns.emplace_back(std::string(SlowRollColumn), &*job.slowRoll);
    if (content.request.checkRun)
        columns.emplace_back(std::string(CheckRunColumn), &*content.request.checkRun);
    std::vector<GeneralRows> tables;
    // A width of 0 or less would never move the loop forward, so it counts as 1. Five columns at
    // two a table give tables of 2, 2 and 1.
    const auto step = static_cast<std::size_t>(std::max(runsATable, 1));
    for (std::size_t from = 0; from < columns.size(); from += step) {
        const std::size_t to = std::min(columns.size(), from + step);
        // Each table starts again with the point column, so that a table continued further down
        // can be read by itself.
        GeneralRows rows{{std::string(PointColumn)}};
        for (std::size_t c = from; c < to; ++c)
            rows.front().push_back(columns[c].first);
        for (int i = 0; i < Readings(content); ++i) {
            std::vector<std::string> row{PointName(content.request, i, symbol)};
            for (std::size_t c = from; c < to; ++c)
                row.push_back(Vibration((*columns[c].second)(i), unit, symbol));
            rows.push_back(std::move(row));
        }
        tables.push_back(std::move(rows));
    }
    return tables;
}

GeneralRows GeneralTrialRows(const GeneralReportContent& content, const std::string& symbol) {
    const advice::GeneralJob& job = content.request.job;
    GeneralRows rows{{std::string(GeneralTrialRunColumn), std::string(TrialPlaneColumn),
                      std::string(TrialMassColumn), std::string(GeneralTrialAngleColumn),
                      std::string(GeneralTrialFateColumn)}};
    // Starts at the second run, because the first is the reference. A run with weights in two
    // planes gives two rows with the same run number, and a run without weights gives none.
    for (std::size_t r = 1; r < job.runs.size(); ++r) {
        for (const advice::GeneralWeight& w : job.runs[r].weights)
            rows.push_back(
                {std::to_string(r + 1), std::to_string(w.plane + 1),
                 MassText(w.grams, true, symbol), DegreesText(w.angleDegrees, symbol),
                 std::string(job.trialWeightsLeftOn ? TrialLeftOnText : TrialRemovedText)});
    }
    return rows;
}

advice::AdviceSettings PlaneSettingsOf(const GeneralReportContent& content, int k) {
    // `k` counts from 0 here. Callers holding a plane number from the request, which counts from
    // 1, must subtract one first.
    return advice::PlaneSettings(content.settings, content.request.places, k);
}

std::vector<advice::FittedWeight> CorrectionPieces(const GeneralReportContent& content, int k) {
    const advice::AdviceSettings settings = PlaneSettingsOf(content, k);
    const auto at = static_cast<std::size_t>(k);
    const double grams = content.outcome.grams[at];
    const double angle = content.outcome.angleDegrees[at];
    // Numbered positions or a weight step limit what can be fitted, so the exact weight is turned
    // into pieces that obey them. With neither, the exact weight is itself the one piece, at its
    // own angle and without a position.
    if (settings.positions || settings.weightStep)
        return advice::GeneralPieces(grams, angle, settings);
    // A zero, NaN or infinite mass is no piece to fit. The empty list then reads as nothing to fit
    // in the correction table and adds no row to the list of weights left on.
    if (!(grams > 0.0) || !std::isfinite(grams))
        return {};
    return {advice::FittedWeight{std::nullopt, angle, grams}};
}

GeneralRows GeneralCorrectionRows(const GeneralReportContent& content, const std::string& symbol) {
    GeneralRows rows{{std::string(PlaneColumn), std::string(GramsColumn),
                      std::string(GeneralAngleColumn), std::string(FittedColumn)}};
    // The exact mass and angle of the solution stand beside the pieces made from them, so the two
    // can differ when positions or a weight step apply.
    for (int k = 0; k < content.request.job.planes; ++k) {
        const auto at = static_cast<std::size_t>(k);
        rows.push_back({std::to_string(k + 1), FigureText(content.outcome.grams[at], symbol),
                        DegreesText(content.outcome.angleDegrees[at], symbol),
                        PiecesWords(CorrectionPieces(content, k), symbol)});
    }
    return rows;
}

std::vector<GeneralRows> GeneralInfluenceTables(const GeneralReportContent& content,
                                                const std::string& unit, const std::string& symbol,
                                                int planesATable) {
    std::vector<GeneralRows> tables;
    const int planes = content.request.job.planes;
    const int step = std::max(planesATable, 1);
    for (int from = 0; from < planes; from += step) {
        // The last table takes what is left: 5 planes at 3 a table give planes 1 to 3, then 4 and
        // 5. Column headings keep the plane's own number across tables.
        const int to = std::min(planes, from + step);
        GeneralRows rows{{std::string(PointColumn)}};
        for (int k = from; k < to; ++k)
            rows.front().push_back(Fill(InfluencePlaneColumn, {std::to_string(k + 1)}));
        for (int i = 0; i < Readings(content); ++i) {
            std::vector<std::string> row{PointName(content.request, i, symbol)};
            for (int k = from; k < to; ++k) {
                // The table has a row for each reading and a column for each plane, so its row
                // index is the same one PointName takes.
                const std::complex<double> t = content.outcome.table(i, k);
                row.push_back(Fill(InfluenceCell, {AmplitudeText(std::abs(t), symbol), unit,
                                                   DegreesText(PhaseDegrees(t), symbol)}));
            }
            rows.push_back(std::move(row));
        }
        tables.push_back(std::move(rows));
    }
    return tables;
}

GeneralRows GeneralResidualRows(const GeneralReportContent& content, const std::string& unit,
                                const std::string& symbol) {
    const bool fit = content.outcome.fit.has_value();
    GeneralRows rows{{std::string(PointColumn), Fill(ResidualAmplitudeColumn, {unit}),
                      std::string(ResidualPhaseColumn), std::string(ResidualShareColumn)}};
    // The header and the rows must both depend on `fit`; otherwise the rows would have one cell
    // more or less than the header.
    if (fit)
        rows.front().push_back(Fill(MisfitColumn, {unit}));
    for (int i = 0; i < Readings(content); ++i) {
        const std::complex<double> r = content.outcome.residual(i);
        const double before = std::abs(Reference(content)(i));
        // What is left of a point that the solve brought to zero is rounding noise with an
        // arbitrary phase. Such a point shows zero, no phase and a share of 0, rather than figures
        // that look measured.
        const bool rounding = Rounding(r, before);
        std::vector<std::string> row{
            PointName(content.request, i, symbol),
            rounding ? std::string(ZeroVibrationText) : AmplitudeText(std::abs(r), symbol),
            rounding ? std::string(NoDataText) : DegreesText(PhaseDegrees(r), symbol),
            Percent(rounding ? 0.0 : std::abs(r), before, symbol)};
        if (fit)
            row.push_back(AmplitudeText(content.outcome.fit->misfit(i), symbol));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string GeneralResidualNote(const GeneralReportContent& content, const std::string& unit,
                                const std::string& symbol) {
    std::string note(ResidualNote);
    // `largest` is the index of a reading, used both to fetch the misfit and to name its point.
    // The sentence about the fit is added only when the solution carries one.
    if (const auto& fit = content.outcome.fit)
        note += " " + Fill(FitNote, {AmplitudeText(fit->misfit(fit->largest), symbol), unit,
                                     PointName(content.request, fit->largest, symbol)});
    return note;
}

GeneralRows GeneralCheckRows(const GeneralReportContent& content, const std::string& unit,
                             const std::string& symbol) {
    GeneralRows rows;
    // Without a check not even the header is returned, so an empty result means there is no table
    // to draw.
    if (!content.check)
        return rows;
    const advice::GeneralCheck& c = *content.check;
    rows.push_back({std::string(PointColumn), std::string(PredictedColumn),
                    std::string(MeasuredColumn), std::string(MeasuredShareColumn)});
    // The prediction and the reference are read at the same index, so both must be at least as
    // long as the measured readings. The share compares the check run with run 1, not with the
    // prediction.
    for (Eigen::Index i = 0; i < c.measured.size(); ++i)
        rows.push_back({PointName(content.request, static_cast<int>(i), symbol),
                        Vibration(c.predicted(i), unit, symbol),
                        Vibration(c.measured(i), unit, symbol),
                        Percent(std::abs(c.measured(i)), std::abs(Reference(content)(i)), symbol)});
    return rows;
}

GeneralRows GeneralToleranceRows(const GeneralReportContent& content, const std::string& symbol) {
    GeneralRows rows;
    // Both levels are needed: a check can be present without a tolerance, and then there is
    // nothing to list by plane.
    if (!content.check || !content.check->tolerance)
        return rows;
    rows.push_back({std::string(PlaneColumn), std::string(ResidualGmmColumn),
                    std::string(RangeColumn), std::string(ShareGmmColumn),
                    std::string(PlaneVerdictColumn)});
    const auto& planes = content.check->tolerance->planes;
    for (std::size_t k = 0; k < planes.size(); ++k) {
        const advice::PlaneTolerance& p = planes[k];
        rows.push_back({std::to_string(k + 1), FigureText(p.residualGmm, symbol),
                        Fill(RangeCell, {FigureText(p.residualLowGmm, symbol),
                                         FigureText(p.residualHighGmm, symbol)}),
                        FigureText(p.permissibleGmm, symbol), VerdictWord(p.verdict)});
    }
    return rows;
}

std::vector<std::string> GeneralCheckLines(const GeneralReportContent& content,
                                           const std::string& symbol) {
    std::vector<std::string> lines;
    if (!content.check)
        return lines;
    const advice::GeneralCheck& c = *content.check;
    lines.push_back(Fill(c.unexplained ? UnexplainedText : ExplainedText,
                         {FigureText(c.misfit, symbol), FigureText(c.misfitLimit, symbol)}));
    // The spread describes the trim weights, so it is given only when trimming is the advised
    // step, even if it was calculated.
    if (c.trimSpread && c.nextStep == advice::NextStep::Trim)
        lines.push_back(Fill(TrimSpreadText, {FigureText(c.trimSpread->percentMedian, symbol),
                                              FigureText(c.trimSpread->percentP90, symbol)}));
    return lines;
}

GeneralConclusion BuildGeneralConclusion(const GeneralReportContent& content,
                                         const std::string& unit, const std::string& symbol) {
    const advice::AdviceSettings& settings = content.settings;
    GeneralConclusion conclusion;
    // The verdict and the next step are filled in with or without a check. The permissible
    // sentence, the comparison table and the trim lines appear only when their data are there.
    conclusion.verdict = Verdict(content, symbol);
    if (content.check && content.check->tolerance) {
        const advice::GeneralTolerance& t = *content.check->tolerance;
        // The sentence quotes the first plane's share, so the list must not be empty. A
        // permissible value that is zero or not finite leaves the sentence out.
        if (std::isfinite(t.permissibleGmm) && t.permissibleGmm > 0.0 && !t.planes.empty())
            conclusion.permissible =
                Fill(PermissibleSentence, {FigureText(t.permissibleGmm, symbol),
                                           FigureText(t.planes.front().permissibleGmm, symbol)});
    }
    if (content.check) {
        conclusion.header = {std::string(PointColumn), Fill(VibrationBeforeColumn, {unit}),
                             Fill(VibrationAfterColumn, {unit}), std::string(ReductionColumn)};
        for (Eigen::Index i = 0; i < content.check->measured.size(); ++i) {
            const double before = std::abs(Reference(content)(i));
            const double after = std::abs(content.check->measured(i));
            std::string change(NoDataText);
            // Without a positive, finite reading before there is no ratio to take, and the cell
            // keeps the no-data text.
            if (before > 0.0 && std::isfinite(before) && std::isfinite(after)) {
                // From 8 to 2 gives 100 × (1 - 0.25) = 75, a reduction of 75. From 4 to 5 gives
                // -25, worded as a growth of 25, so the number printed is not negative. No change
                // counts as a reduction of 0.
                const double reduction = 100.0 * (1.0 - after / before);
                change = reduction >= 0.0 ? Fill(ReductionText, {Whole(reduction)})
                                          : Fill(GrowthText, {Whole(-reduction)});
            }
            conclusion.rows.push_back({PointName(content.request, static_cast<int>(i), symbol),
                                       AmplitudeText(before, symbol), AmplitudeText(after, symbol),
                                       change});
        }
    }
    conclusion.nextStep = Fill(NextStepCaption, {NextStep(content, settings, symbol)});
    // Trim weights can exist although the advised step is another one. They are listed only under
    // the advice to trim, so that the lines don't contradict the next step.
    if (content.check && content.check->nextStep == advice::NextStep::Trim && content.check->trim) {
        const Eigen::VectorXcd& trim = *content.check->trim;
        for (Eigen::Index k = 0; k < trim.size(); ++k) {
            const double grams = std::abs(trim(k));
            const double angle = advice::WeightAngleDegrees(trim(k));
            const advice::AdviceSettings own = PlaneSettingsOf(content, static_cast<int>(k));
            // Follows the same choice as CorrectionPieces, but starts from the check's trim weight
            // instead of the solution's weight, so a change to one usually belongs in the other
            // too.
            std::vector<advice::FittedWeight> pieces =
                own.positions || own.weightStep ? advice::GeneralPieces(grams, angle, own)
                                                : std::vector<advice::FittedWeight>{};
            // With neither positions nor a weight step, the exact trim weight becomes the one
            // piece. A mass of 0 adds no line for its plane.
            if (!own.positions && !own.weightStep && grams > 0.0)
                pieces.push_back({std::nullopt, angle, grams});
            for (const advice::FittedWeight& piece : pieces)
                conclusion.trimLines.push_back(
                    Fill(TrimPieceLine, {std::to_string(k + 1), MassText(piece.mass, true, symbol),
                                         Place(piece.position, piece.angleDegrees, symbol)}));
        }
    }
    return conclusion;
}

GeneralRows GeneralRotorRows(const GeneralReportContent& content, const std::string& symbol) {
    GeneralRows rows;
    if (!content.request.rotor)
        return rows;
    const advice::GeneralRotor& rotor = *content.request.rotor;
    rows.push_back(
        {std::string(RotorMassCaption), Fill(MassValue, {ShortFigure(rotor.massKg, symbol)})});
    rows.push_back(
        {std::string(RotorSpeedCaption), Fill(SpeedValue, {ShortFigure(rotor.speedRpm, symbol)})});
    rows.push_back({std::string(RotorGradeCaption),
                    Fill(GradeValue, {ShortFigure(rotor.gradeMmPerS, symbol)})});
    std::string radii;
    // All planes share one cell, joined by semicolons and numbered from 1 in the order of the
    // rotor's radii.
    for (std::size_t k = 0; k < rotor.radiusMm.size(); ++k)
        radii += (k ? "; " : "") +
                 Fill(RadiusValue, {std::to_string(k + 1), ShortFigure(rotor.radiusMm[k], symbol)});
    rows.push_back({std::string(RadiusCaption), radii});
    // Calculated from the rotor's data alone, so this row and the split by plane are there without
    // a check run.
    const double permissible = advice::PermissibleUnbalance(rotor);
    rows.push_back({std::string(PermissibleCaption),
                    Fill(PermissibleValue,
                         {ShortFigure(rotor.gradeMmPerS, symbol), ShortFigure(rotor.massKg, symbol),
                          ShortFigure(rotor.speedRpm, symbol), FigureText(permissible, symbol)})});
    const std::vector<double> shares = advice::PlaneAllowances(rotor);
    std::string split;
    for (std::size_t k = 0; k < shares.size(); ++k)
        split += (k ? "; " : "") +
                 Fill(ShareValue, {std::to_string(k + 1), FigureText(shares[k], symbol)});
    rows.push_back({std::string(ShareCaption), split});
    return rows;
}

GeneralRows GeneralLeftRows(const GeneralReportContent& content, const std::string& symbol) {
    GeneralRows rows;
    // The pieces reported as fitted take precedence over the calculated ones. A list that is
    // present but empty still returns here, giving no rows, and does not fall back to the
    // correction.
    if (content.fitted) {
        for (const advice::FittedPiece& piece : *content.fitted) {
            const advice::AdviceSettings own = PlaneSettingsOf(content, piece.plane - 1);
            std::optional<int> position;
            // A reported piece is described by its angle, so its position is looked up from that
            // angle when the plane has numbered positions.
            if (own.positions)
                position = advice::PositionAt(piece.angleDegrees, *own.positions);
            rows.push_back(
                {std::to_string(piece.plane), Place(position, piece.angleDegrees, symbol),
                 MassText(piece.grams, true, symbol), Radius(content, piece.plane - 1, symbol)});
        }
        return rows;
    }
    // With no report of what was fitted, the calculated pieces stand for what is on the rotor, cut
    // to positions and steps as in the correction table.
    for (int k = 0; k < content.request.job.planes; ++k) {
        for (const advice::FittedWeight& piece : CorrectionPieces(content, k))
            rows.push_back({std::to_string(k + 1),
                            Place(piece.position, piece.angleDegrees, symbol),
                            MassText(piece.mass, true, symbol), Radius(content, k, symbol)});
    }
    return rows;
}

std::vector<std::string> GeneralAppendixParagraphs(const GeneralReportContent& content,
                                                   const std::string& symbol) {
    std::vector<std::string> paragraphs;
    if (!content.advice)
        return paragraphs;
    const advice::GeneralAdvice& advice = *content.advice;
    // These are the settings stored with the advice, so the paragraphs quote the accuracy and
    // repeatability that belong to its figures.
    const advice::AdviceSettings& s = advice.settings;
    paragraphs.push_back(
        Fill(GeneralAppendixIntro, {FigureText(s.accuracy.amplitudePercent, symbol),
                                    FigureText(s.accuracy.phaseDegrees, symbol),
                                    FigureText(s.repeatability.amplitudePercent, symbol),
                                    FigureText(s.repeatability.phaseDegrees, symbol),
                                    std::to_string(advice.spread ? advice.spread->draws : 0)}));
    std::string runs;
    for (const advice::GeneralTrialResponse& run : advice.trialRuns) {
        std::string planes;
        // These plane numbers, like the run number below, are printed as they are, with no one
        // added, unlike the weights in GeneralTrialRows.
        for (const int p : run.planes)
            planes += (planes.empty() ? "" : ", ") + std::to_string(p);
        const std::string times = std::isfinite(run.changeToError)
                                      ? FigureText(run.changeToError, symbol)
                                      : std::string(NoDataText);
        runs += (runs.empty() ? "" : "; ") +
                Fill(run.weak ? GeneralTrialRunWeak : GeneralTrialRunStrong,
                     {std::to_string(run.run), planes, times});
    }
    // The advice to repeat a run is attached to the sentence about the trial runs, so it appears
    // only when there is at least one run to describe.
    if (!runs.empty()) {
        std::string sentence = Fill(TrialRunsSentence, {runs});
        if (advice.redoRun)
            sentence += " " + Fill(RedoRunSentence, {std::to_string(*advice.redoRun)});
        paragraphs.push_back(sentence);
    }
    // The conditioning value is used directly as an index, so the order of its enumerators and of
    // ConditioningWords must stay the same.
    if (advice.conditioning)
        paragraphs.push_back(
            Fill(GeneralConditionSentence,
                 {FigureText(content.outcome.conditionNumber, symbol),
                  FigureText(advice.readingError, symbol),
                  ConditioningWords[static_cast<std::size_t>(*advice.conditioning)]}));
    if (advice.spread) {
        for (const advice::GeneralPlaneSpread& plane : advice.spread->planes) {
            // The spread numbers planes from 1, while the solution's masses and angles are indexed
            // from 0.
            const auto k = static_cast<std::size_t>(plane.plane - 1);
            const std::string name = std::to_string(plane.plane);
            const advice::PlaneSpread& g = plane.grams;
            // All three bounds are needed for the sentence. A plane lacking one gets its own short
            // sentence, and the loop goes on with the next plane.
            if (!g.angle || !g.massLow || !g.massHigh) {
                paragraphs.push_back(Fill(NoSpreadSentence, {name}));
                continue;
            }
            paragraphs.push_back(
                Fill(SpreadSentence,
                     {name, MassText(content.outcome.grams[k], true, symbol),
                      DegreesText(content.outcome.angleDegrees[k], symbol),
                      MassText(*g.massLow, true, symbol), MassText(*g.massHigh, true, symbol),
                      DegreesText(g.angle->from, symbol), DegreesText(g.angle->to, symbol)}));
        }
        // The share is a fraction of 1: 0.03 is printed as 3. At exactly 0 the sentence is left
        // out.
        if (advice.spread->deficientShare > 0.0)
            paragraphs.push_back(Fill(GeneralNoSolutionShare,
                                      {FigureText(100.0 * advice.spread->deficientShare, symbol)}));
    }
    paragraphs.push_back(std::string(GeneralJobFileSentence));
    return paragraphs;
}

} // namespace rotekar::report
