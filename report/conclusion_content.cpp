/*
 * Works out the words and table rows of the report's first page from ReportContent.
 * BuildConclusion picks the verdict, the permissible unbalance, the vibration before and after and
 * the next step, with the trim's lines when trimming is next; the row functions fill the rotor and
 * weight tables. Where content.general is set, BuildConclusion and WeightsLeftRows delegate
 * entirely, while RotorFacts takes just the rotor rows from there and adds the unit, phase sense
 * and rotation itself. Helpers such as Grade and TrimLines dereference optionals that their
 * callers have already tested.
 */
#include "conclusion_content.h"

#include <cmath>
#include <cstdio>

#include "conclusion_texts.h"
#include "report_figures.h"
#include "report_texts.h"
#include "texts.h"
#include "texts/advice_texts.h"
#include "texts/check_printer.h"
#include "texts/line_pattern.h"
#include "trim_pieces.h"

namespace rotekar::report {

namespace {

using cli::Fill;

// Rounds to a whole number for the percentage column, so 74.6 reads as 75; a value that is not
// finite gives the no-data text.
std::string Whole(double value) {
    if (!std::isfinite(value))
        return std::string(NoDataText);
    char text[48];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

// Needs content.rotor; Verdict calls it after ruling out a missing rotor.
std::string Grade(const ReportContent& content) {
    return ShortFigure(content.rotor->gradeMmPerS, content.decimalSymbol);
}

// The tests run from the most basic gap to the finest: no check run, refused readings, no rotor or
// tolerance, and then the judged verdict. The order matters, since later tests dereference what
// earlier ones proved present.
std::string Verdict(const ReportContent& content) {
    if (!content.check)
        return std::string(NoCheckRunVerdict);
    if (!content.check->judged)
        return std::string(RefusedCheckRunVerdict);
    const auto& tolerance = content.check->judged->tolerance;
    if (!content.rotor || !tolerance)
        return std::string(NoRotorVerdict);
    switch (tolerance->verdict) {
    case advice::Verdict::Within:
        return Fill(WithinVerdict, {Grade(content)});
    case advice::Verdict::Over:
        return Fill(OverVerdict, {Grade(content)});
    case advice::Verdict::Undecided:
        return Fill(UndecidedVerdict, {Grade(content)});
    // Leaves the switch for the sentence that still names the grade, as rotor data exist but give
    // no tolerance.
    case advice::Verdict::NoTolerance:
        break;
    }
    return Fill(NoToleranceVerdict, {Grade(content)});
}

// A piece's place: its position and angle F, or the angle alone.
std::string Place(const std::optional<int>& position, double angleDegrees,
                  const std::string& symbol) {
    const std::string angle = DegreesText(angleDegrees, symbol);
    return position ? Fill(PositionValue, {std::to_string(*position), angle}) : angle;
}

// Trial weights given in grams make the calculated masses grams as well; otherwise masses are
// shown as percentages.
bool Grams(const ReportContent& content) {
    return content.settings.trialGrams.has_value();
}

// Chooses a step sentence without its caption, which BuildConclusion adds. Without a judgement the
// step is to make the check run or enter it again; a stored table has its own text there, because
// its weights add to earlier ones. TrimStep may later be swapped for TrimReplaceStep.
std::string NextStep(const ReportContent& content) {
    if (!content.check)
        return std::string(content.stored ? StoredNoCheckRunStep : NoCheckRunStep);
    if (!content.check->judged)
        return std::string(RefusedCheckRunStep);
    const advice::CheckAdvice& judged = *content.check->judged;
    const std::string& symbol = content.decimalSymbol;
    switch (judged.nextStep) {
    case advice::NextStep::Finished:
        return std::string(FinishedStep);
    case advice::NextStep::Trim:
        return std::string(TrimStep);
    case advice::NextStep::CorrectPlacement:
        // Missing weights are not a placement mistake to name, so this reason is tested before the
        // diagnosed cause is put into words.
        if (judged.noTrim == advice::NoTrimReason::WeightsMissing)
            return std::string(WeightsMissingStep);
        return Fill(MistakeStep, {cli::CauseWords(judged.diagnosis.named, symbol)});
    case advice::NextStep::RepeatCheckRun:
        return Fill(RepeatCheckStep, {FigureText(judged.accuracy.amplitudePercent, symbol),
                                      FigureText(judged.accuracy.phaseDegrees, symbol)});
    // The same step reads differently when no cause was named: the customer is then told that none
    // of the tested mistakes explains the run.
    case advice::NextStep::CheckReference:
        return std::string(judged.diagnosis.named.cause == advice::Cause::None
                               ? UnexplainedStep
                               : CheckReferenceStep);
    }
    return {};
}

// Needs a judged check run. Ready pieces take precedence, even if the list is empty or holds
// nothing but pieces to keep; the exact trim is used when there is no list at all, one line a
// plane that has an angle.
std::vector<std::string> TrimLines(const ReportContent& content) {
    std::vector<std::string> lines;
    const advice::CheckAdvice& judged = *content.check->judged;
    const std::string& symbol = content.decimalSymbol;
    const bool grams = Grams(content);
    if (content.check->trimPieces) {
        for (const advice::PieceChange& change : *content.check->trimPieces) {
            if (change.action == advice::PieceAction::Keep)
                continue;
            const advice::RotorPiece& piece = change.piece;
            std::string line =
                Fill(TrimPieceLine,
                     {std::to_string(piece.plane + 1), MassText(piece.mass, grams, symbol),
                      Place(piece.position, piece.angleDegrees, symbol)});
            // Relies on TrimPieceLine starting with the word for adding. The length is in bytes:
            // in UTF-8 the eight letters take 16, which are replaced so that the rest of the line
            // stays intact.
            if (change.action == advice::PieceAction::Remove)
                line.replace(0, std::string_view("Добавить").size(), "Снять");
            lines.push_back(line);
        }
    } else if (judged.trim.add) {
        for (int k = 0; k < PlaneCount; ++k) {
            const auto& angle = judged.trim.add->angleDegrees[k];
            if (!angle)
                continue;
            lines.push_back(Fill(TrimPieceLine, {std::to_string(k + 1),
                                                 MassText(judged.trim.add->mass[k], grams, symbol),
                                                 DegreesText(*angle, symbol)}));
        }
    }
    return lines;
}

} // namespace

std::string ReportTitleText(const ReportContent& content) {
    return content.general ? GeneralTitle(content.general->request.job.planes)
                           : std::string(ReportTitle);
}

bool HasCheckRun(const ReportContent& content) {
    return content.general ? content.general->request.checkRun.has_value()
                           : content.check.has_value();
}

// Gives six significant digits without trailing zeros: 6.30 reads as 6,3 with a comma as the
// symbol, and 1234.567 as 1234,57. The symbol replaces the point snprintf wrote, if there is one.
std::string ShortFigure(double value, std::string_view symbol) {
    if (!std::isfinite(value))
        return std::string(NoDataText);
    char text[48];
    std::snprintf(text, sizeof text, "%.6g", value);
    std::string shown(text);
    if (const auto point = shown.find('.'); point != std::string::npos)
        shown.replace(point, 1, symbol);
    return shown;
}

std::string VibrationUnit(const job::JobDetails& details) {
    return details.vibrationUnit.empty() ? std::string(InstrumentUnit) : details.vibrationUnit;
}

Conclusion BuildConclusion(const ReportContent& content) {
    Conclusion conclusion;
    const std::string& symbol = content.decimalSymbol;
    if (content.general) {
        GeneralConclusion general =
            BuildGeneralConclusion(*content.general, VibrationUnit(content.job), symbol);
        conclusion.verdict = std::move(general.verdict);
        conclusion.permissible = std::move(general.permissible);
        conclusion.header = std::move(general.header);
        conclusion.rows = std::move(general.rows);
        conclusion.nextStep = std::move(general.nextStep);
        conclusion.trimLines = std::move(general.trimLines);
        return conclusion;
    }
    conclusion.verdict = Verdict(content);
    const bool judged = content.check && content.check->judged;
    if (judged && content.check->judged->tolerance) {
        const advice::ToleranceCheck& t = *content.check->judged->tolerance;
        const double share = t.planes[0].permissibleGmm;
        // A limit that is zero, negative or not finite gives no sentence, and permissible stays
        // empty.
        if (std::isfinite(t.permissibleGmm) && t.permissibleGmm > 0.0)
            conclusion.permissible =
                Fill(PermissibleSentence,
                     {FigureText(t.permissibleGmm, symbol), FigureText(share, symbol)});
    }
    if (judged && content.check->measured) {
        const std::string unit = VibrationUnit(content.job);
        conclusion.header = {std::string(VibrationPlaneColumn), Fill(VibrationBeforeColumn, {unit}),
                             Fill(VibrationAfterColumn, {unit}), std::string(ReductionColumn)};
        for (int p = 0; p < PlaneCount; ++p) {
            // The readings are complex numbers, so std::abs takes the amplitude and the phase
            // plays no part in the comparison.
            const double before = std::abs(content.check->runOne(p));
            const double after = std::abs((*content.check->measured)(p));
            std::string change(NoDataText);
            // The test on before prevents a division by zero. From 8 to 2 gives 100 · (1 − 2/8) =
            // 75, a reduction of 75 %; from 4 to 5 gives −25, shown as a growth of 25 % with the
            // sign dropped.
            if (before > 0.0 && std::isfinite(before) && std::isfinite(after)) {
                const double reduction = 100.0 * (1.0 - after / before);
                change = reduction >= 0.0 ? Fill(ReductionText, {Whole(reduction)})
                                          : Fill(GrowthText, {Whole(-reduction)});
            }
            conclusion.rows.push_back({std::to_string(p + 1), AmplitudeText(before, symbol),
                                       AmplitudeText(after, symbol), change});
        }
    }
    std::string step = NextStep(content);
    if (judged && content.check->judged->nextStep == advice::NextStep::Trim) {
        conclusion.trimLines = TrimLines(content);
        // A trim that replaces a piece cannot say "add to those on the rotor".
        for (const std::string& line : conclusion.trimLines) {
            // Recognises a removal by the word TrimLines put at the start, so the two spellings
            // must stay the same; one such line is enough to change the step.
            if (line.starts_with("Снять"))
                step = TrimReplaceStep;
        }
    }
    conclusion.nextStep = Fill(NextStepCaption, {step});
    return conclusion;
}

FactRows RotorFacts(const ReportContent& content) {
    FactRows rows;
    const std::string& symbol = content.decimalSymbol;
    if (content.general) {
        rows = GeneralRotorRows(*content.general, symbol);
        // An empty result gets the same notice as a three-plane job without rotor data.
        if (rows.empty())
            rows.push_back({std::string(RotorMassCaption), std::string(NoRotorText)});
    } else if (content.rotor) {
        const advice::RotorData& rotor = *content.rotor;
        rows.push_back(
            {std::string(RotorMassCaption), Fill(MassValue, {ShortFigure(rotor.massKg, symbol)})});
        rows.push_back({std::string(RotorSpeedCaption),
                        Fill(SpeedValue, {ShortFigure(rotor.speedRpm, symbol)})});
        rows.push_back({std::string(RotorGradeCaption),
                        Fill(GradeValue, {ShortFigure(rotor.gradeMmPerS, symbol)})});
        std::string radii;
        // The separator goes before each plane but the first, so the list has none at its ends.
        for (int p = 0; p < PlaneCount; ++p)
            radii += (p ? "; " : "") + Fill(RadiusValue, {std::to_string(p + 1),
                                                          ShortFigure(rotor.radiusMm[p], symbol)});
        rows.push_back({std::string(RadiusCaption), radii});
        const double permissible = advice::PermissibleUnbalance(rotor);
        rows.push_back(
            {std::string(PermissibleCaption),
             Fill(PermissibleValue,
                  {ShortFigure(rotor.gradeMmPerS, symbol), ShortFigure(rotor.massKg, symbol),
                   ShortFigure(rotor.speedRpm, symbol), FigureText(permissible, symbol)})});
        const auto shares = advice::PlaneAllowances(rotor);
        std::string split;
        for (int p = 0; p < PlaneCount; ++p)
            split += (p ? "; " : "") +
                     Fill(ShareValue, {std::to_string(p + 1), FigureText(shares[p], symbol)});
        rows.push_back({std::string(ShareCaption), split});
    } else {
        rows.push_back({std::string(RotorMassCaption), std::string(NoRotorText)});
    }
    // These rows follow with or without rotor data, since the vibration figures and angles cannot
    // be read without them.
    rows.push_back({std::string(UnitCaption), VibrationUnit(content.job)});
    rows.push_back(
        {std::string(PhaseSenseCaption),
         std::string(content.orientation.phaseSense == job::PhaseSense::Lag ? LagText : LeadText)});
    const auto& rotation = content.orientation.rotation;
    rows.push_back({std::string(RotationCaptionText),
                    !rotation ? std::string(RotationNotGiven)
                              : Fill(*rotation == job::Rotation::Clockwise ? ClockwiseSeen
                                                                           : CounterclockwiseSeen,
                                     {content.orientation.seenFrom})});
    return rows;
}

FactRows TrialWeightRows(const ReportContent& content) {
    FactRows rows;
    const std::string& symbol = content.decimalSymbol;
    for (int p = 0; p < PlaneCount; ++p) {
        const auto& grams = content.settings.trialGrams;
        rows.push_back({std::to_string(p + 1),
                        grams ? MassText((*grams)[p], true, symbol) : std::string(TrialPercentText),
                        std::string(TrialPlaceText),
                        content.rotor ? ShortFigure(content.rotor->radiusMm[p], symbol)
                                      : std::string(NoRadiusText)});
    }
    return rows;
}

FactRows WeightsLeftRows(const ReportContent& content) {
    FactRows rows;
    const std::string& symbol = content.decimalSymbol;
    if (content.general)
        return GeneralLeftRows(*content.general, symbol);
    const auto fitted =
        content.check ? content.check->fitted : std::optional<std::vector<job::FittedPiece>>{};
    const std::vector<advice::RotorPiece> pieces =
        advice::PiecesOnRotor(fitted, content.outcome, content.advice, content.settings);
    // Fitted pieces are taken as grams even when the trial weights were not given in grams.
    const bool grams = fitted || Grams(content);
    for (const advice::RotorPiece& piece : pieces) {
        // A piece without a position gets one from its angle when the settings have positions;
        // otherwise Place shows the angle alone.
        std::optional<int> position = piece.position;
        if (!position && content.settings.positions)
            position = advice::PositionAt(piece.angleDegrees, *content.settings.positions);
        rows.push_back({std::to_string(piece.plane + 1),
                        Place(position, piece.angleDegrees, symbol),
                        MassText(piece.mass, grams, symbol),
                        content.rotor ? ShortFigure(content.rotor->radiusMm[piece.plane], symbol)
                                      : std::string(NoRadiusText)});
    }
    return rows;
}

// A missing or refused check run gives false, so weights are not called final before a judged run
// has said that the work is finished.
bool WeightsFinal(const ReportContent& content) {
    if (content.general)
        return content.general->check &&
               content.general->check->nextStep == advice::NextStep::Finished;
    return content.check && content.check->judged &&
           content.check->judged->nextStep == advice::NextStep::Finished;
}

} // namespace rotekar::report
