/*
 * Words the result of a check run by switching on the enums in CheckAdvice and filling text
 * patterns. CheckLines starts with the two lines of ConclusionLines, then appends the plane
 * figures, the tolerance, the cause and the trim, leaving out the tolerance and trim parts that
 * have no data. CauseText serves the conclusion, the cause line and the exported CauseWords, so a
 * mistake is worded alike in all three. No state is kept between calls; the decimal symbol is
 * passed down to whatever formats a fraction.
 */
#include "texts/check_printer.h"

#include <cmath>
#include <cstdio>

#include "polar.h"
#include "result_format.h"
#include "texts.h"
#include "texts/check_texts.h"
#include "texts/line_pattern.h"

namespace rotekar::cli {

namespace {

using namespace rotekar::advice;

// Takes an array index and adds one for the reader, so index 0 prints as plane 1. Passing a number
// already counted from 1 would name the wrong plane.
std::string Plane(int d) {
    return Fill(CheckPlanePattern, {PlaneWord, std::to_string(d + 1)});
}

// The switch has no default, which lets a compiler warn when an enumerator is added without a
// text. The empty view after it covers a value outside the enumeration.
std::string_view VerdictText(Verdict v) {
    switch (v) {
    case Verdict::Within:
        return WithinText;
    case Verdict::Over:
        return OverText;
    case Verdict::Undecided:
        return UndecidedText;
    case Verdict::NoTolerance:
        return NoToleranceText;
    }
    return {};
}

// The Russian name of each cause, with the stable key after it for scripts reading the text;
// `symbol` the decimal separator of its figures.
std::string CauseText(const Mistake& m, std::string_view symbol) {
    std::string text;
    switch (m.cause) {
    case Cause::None:
        text = NoCauseText;
        break;
    case Cause::AnglesMirrored:
        text = AnglesMirroredText;
        break;
    case Cause::WrongPlane:
        // Both planes are indexes from 0 and get the same plus one as in Plane; the plane word is
        // given once for the two numbers.
        text = Fill(WrongPlaneText,
                    {PlaneWord, std::to_string(m.plane + 1), std::to_string(m.otherPlane + 1)});
        break;
    case Cause::SensorReversed:
        text = Fill(SensorReversedText, {Plane(m.plane)});
        break;
    case Cause::TrialWeightLeft:
        text = Fill(TrialWeightLeftText, {Plane(m.plane)});
        break;
    case Cause::WeightScale:
        text = Fill(WeightScaleText,
                    {PlaneWord, std::to_string(m.plane + 1), FormatFixedTwo(m.scale, symbol)});
        break;
    case Cause::ReferenceShift:
        text = Fill(ReferenceShiftText, {FormatFixedTwo(m.angleDegrees, symbol)});
        break;
    }
    // Applied to every cause, None included, so a script can rely on the key whatever the wording
    // before it.
    return Fill(CauseWithKey, {text, CauseKey(m.cause)});
}

// The verdict as the conclusion words it; none without a rotor.
std::string_view VerdictConclusion(const std::optional<ToleranceCheck>& tolerance) {
    // A missing tolerance check and a check whose verdict is NoTolerance end in the same words.
    if (!tolerance)
        return NoToleranceConclusion;
    switch (tolerance->verdict) {
    case Verdict::Within:
        return WithinConclusion;
    case Verdict::Over:
        return OverConclusion;
    case Verdict::Undecided:
        return UndecidedConclusion;
    case Verdict::NoTolerance:
        return NoToleranceConclusion;
    }
    return NoToleranceConclusion;
}

// Finished, Trim and RepeatCheckRun are worded from the tolerance verdict and return inside the
// switch. The two remaining steps leave it and are explained by what went wrong instead.
std::string Conclusion(const CheckAdvice& check, std::string_view symbol) {
    const Diagnosis& d = check.diagnosis;
    switch (check.nextStep) {
    case NextStep::Finished:
        // With no tolerance check there is no verdict to report, so the missing tolerance is
        // worded through the pattern that RepeatCheckRun also uses.
        return check.tolerance ? std::string(VerdictConclusion(check.tolerance))
                               : Fill(TrimUselessConclusion, {NoToleranceConclusion});
    case NextStep::Trim:
        return Fill(TrimHelpsConclusion, {VerdictConclusion(check.tolerance)});
    case NextStep::RepeatCheckRun:
        return Fill(TrimUselessConclusion, {VerdictConclusion(check.tolerance)});
    case NextStep::CorrectPlacement:
    case NextStep::CheckReference:
        break;
    }
    // Missing weights are tested before the diagnosis, so they win even when a cause has been
    // named. The general text at the end is left for the case where neither applies.
    if (check.noTrim == NoTrimReason::WeightsMissing)
        return std::string(WeightsMissingConclusion);
    if (d.named.cause != Cause::None)
        return Fill(MistakeConclusion, {CauseText(d.named, symbol)});
    return std::string(UnexplainedConclusion);
}

std::string Instruction(const CheckAdvice& check, std::string_view symbol) {
    const auto accuracy = [&](const Accuracy& a) {
        return Fill(AccuracyText, {FormatFixedTwo(a.amplitudePercent, symbol),
                                   FormatFixedTwo(a.phaseDegrees, symbol)});
    };
    switch (check.nextStep) {
    case NextStep::Finished:
        return std::string(FinishedInstruction);
    case NextStep::Trim:
        return std::string(TrimInstruction);
    case NextStep::CorrectPlacement:
        // One step covers two situations, told apart by the same noTrim reason that Conclusion
        // tests, so the conclusion and the instruction agree.
        return std::string(check.noTrim == NoTrimReason::WeightsMissing
                               ? WeightsMissingInstruction
                               : CorrectPlacementInstruction);
    case NextStep::RepeatCheckRun:
        // The reading accuracy goes first and the repeatability second; both have the same form,
        // so swapping them would go unnoticed in the text.
        return Fill(RepeatCheckRunInstruction,
                    {accuracy(check.accuracy), accuracy(check.repeatability)});
    case NextStep::CheckReference:
        return std::string(CheckReferenceInstruction);
    }
    return {};
}

// A figure from the draws to the whole unit its precision allows (advice/residual_unbalance.h);
// "н.д." when it is not finite.
std::string Whole(double v) {
    if (!std::isfinite(v))
        return std::string(NoDataText);
    // The format has no decimals, so no decimal symbol is needed: 12.6 gives 13. snprintf stops at
    // the buffer's size, cutting a longer figure to 47 characters.
    char text[48];
    std::snprintf(text, sizeof text, "%.0f", v);
    return text;
}

} // namespace

std::string CauseWords(const Mistake& mistake, std::string_view symbol) {
    return CauseText(mistake, symbol);
}

// Returns two lines, the conclusion before the instruction; CheckLines builds the rest of its
// output after them.
std::vector<std::string> ConclusionLines(const CheckAdvice& check, std::string_view symbol) {
    return {Fill(ConclusionLine, {Conclusion(check, symbol)}),
            Fill(InstructionLine, {Instruction(check, symbol)})};
}

std::vector<std::string> CheckLines(const CheckAdvice& check,
                                    [[maybe_unused]] const ComplexVector& runOne, bool unitIsGram,
                                    std::string_view symbol) {
    const auto number = [&](double v) {
        return std::isfinite(v) ? FormatFixedTwo(v, symbol) : std::string(NoDataText);
    };
    // A figure with its unit, or "н.д." alone.
    const auto gmm = [&](double v) {
        return std::isfinite(v) ? Fill(GmmText, {FormatFixedTwo(v, symbol)})
                                : std::string(NoDataText);
    };
    // The value is already in percent and is not multiplied here. An empty optional and a figure
    // that is not finite both give the no-data text without the pattern around it.
    const auto percent = [&](const std::optional<double>& v) {
        return v && std::isfinite(*v) ? Fill(PercentOfRunOne, {number(*v)})
                                      : std::string(NoDataText);
    };
    // Chooses the unit of the weights to add; the residual figures go through gmm and do not
    // depend on it.
    const std::string_view mass = unitIsGram ? GramSuffix : PercentSuffix;
    std::vector<std::string> lines = ConclusionLines(check, symbol);
    lines.emplace_back(CheckTitleLine);
    for (int d = 0; d < PlaneCount; ++d) {
        const PlaneCheck& p = check.planes[d];
        lines.push_back(
            Fill(CheckPlaneLine, {Plane(d), number(p.predictedAmplitude),
                                  percent(p.predictedPercent), number(p.measuredAmplitude),
                                  number(p.measuredPhaseDegrees), percent(p.measuredPercent)}));
    }
    if (check.tolerance) {
        const ToleranceCheck& t = *check.tolerance;
        lines.push_back(Fill(ToleranceLine, {gmm(t.permissibleGmm), VerdictText(t.verdict)}));
        for (int k = 0; k < PlaneCount; ++k) {
            const PlaneTolerance& p = t.planes[k];
            const auto share = [&](double v) { return Whole(PercentOfShare(v, p.permissibleGmm)); };
            // A share needs a finite, positive permissible figure to be taken against. The test
            // stands before the first call of share, and a plane that fails it still shows its
            // residual and verdict, with the no-data text for the rest.
            if (!(std::isfinite(p.permissibleGmm) && p.permissibleGmm > 0.0)) {
                lines.push_back(
                    Fill(PlaneResidualNoShareLine,
                         {Plane(k), gmm(p.residualGmm), NoDataText, VerdictText(p.verdict)}));
                continue;
            }
            // The residual and both ends of its range are shares of the same permissible figure,
            // so they can be compared directly with 100.
            lines.push_back(
                Fill(PlaneResidualLine,
                     {Plane(k), gmm(p.residualGmm), share(p.residualGmm), gmm(p.permissibleGmm),
                      Fill(ResidualRangeText, {share(p.residualLowGmm), share(p.residualHighGmm)}),
                      VerdictText(p.verdict)}));
        }
    }
    // The line is printed even when no cause is named. The unexplained mark depends on its own
    // flag, not on the cause, and is joined on with no separator added here.
    lines.push_back(Fill(CauseLine, {CauseText(check.diagnosis.named, symbol)}) +
                    std::string(check.diagnosis.unexplained ? UnexplainedText : ""));
    // The pieces to keep, remove and add by position (the trim's, or the moves of a named
    // mistake) go here.
    if (check.noTrim == NoTrimReason::NoSolution)
        lines.push_back(Fill(NoTrimLine, {NoSolutionTrimText}));
    if (check.trim.add) {
        for (int k = 0; k < PlaneCount; ++k) {
            // The angle may be absent while the mass is present; the mass is then printed with the
            // no-data text in place of the angle.
            const auto& angle = check.trim.add->angleDegrees[k];
            lines.push_back(Fill(
                AddLine, {Plane(k), number(check.trim.add->mass[k]), mass,
                          angle ? Fill(AsAngleFText, {number(*angle)}) : std::string(NoDataText)}));
        }
    }
    // Without weights to add there is nothing after them to predict.
    if (check.trimSpread)
        lines.push_back(Fill(TrimResidualLine, {number(check.trimSpread->percentMedian),
                                                number(check.trimSpread->percentP90)}));
    return lines;
}

} // namespace rotekar::cli
