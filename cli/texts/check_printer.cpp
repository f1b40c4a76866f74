#include "texts/check_printer.h"

#include <cmath>

#include "polar.h"
#include "result_format.h"
#include "texts.h"
#include "texts/check_texts.h"
#include "texts/line_pattern.h"

namespace rotekar::cli {

namespace {

using namespace rotekar::advice;

std::string Plane(int d) {
    return Fill(CheckPlanePattern, {PlaneWord, std::to_string(d + 1)});
}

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

std::string_view NoTrimText(NoTrimReason reason) {
    switch (reason) {
    case NoTrimReason::WeightsMissing:
        return WeightsMissingText;
    case NoTrimReason::NoSolution:
        return NoSolutionTrimText;
    }
    return NoSolutionTrimText;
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
    return Fill(CauseWithKey, {text, CauseKey(m.cause)});
}

} // namespace

std::vector<std::string> CheckLines(const CheckAdvice& check, const ComplexVector& runOne,
                                    bool unitIsGram, std::string_view symbol) {
    const auto number = [&](double v) {
        return std::isfinite(v) ? FormatFixedTwo(v, symbol) : std::string(NoDataText);
    };
    // A figure with its unit, or "н.д." alone.
    const auto gmm = [&](double v) {
        return std::isfinite(v) ? Fill(GmmText, {FormatFixedTwo(v, symbol)})
                                : std::string(NoDataText);
    };
    const auto percent = [&](const std::optional<double>& v) {
        return v && std::isfinite(*v) ? Fill(PercentOfRunOne, {number(*v)})
                                      : std::string(NoDataText);
    };
    const std::string_view mass = unitIsGram ? GramSuffix : PercentSuffix;
    std::vector<std::string> lines;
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
        bool anyUnbounded = false;
        for (int k = 0; k < PlaneCount; ++k) {
            const PlaneTolerance& p = t.planes[k];
            // The proved range only: the percentiles of seeded copies are no bound.
            const bool bounded = p.residualLowerBoundGmm && p.residualBoundGmm;
            anyUnbounded = anyUnbounded || !bounded;
            const std::string range =
                bounded ? Fill(ProvedRangeText,
                               {number(*p.residualLowerBoundGmm), gmm(*p.residualBoundGmm)})
                        : std::string(NoProvedRangeText);
            lines.push_back(
                Fill(PlaneResidualLine, {Plane(k), gmm(p.residualGmm), range, gmm(p.permissibleGmm),
                                         VerdictText(p.verdict)}));
        }
        if (anyUnbounded)
            lines.emplace_back(NoResidualBoundText);
    }
    lines.push_back(Fill(CauseLine, {CauseText(check.diagnosis.named, symbol)}) +
                    std::string(check.diagnosis.unexplained ? UnexplainedText : ""));
    if (check.trim.fixed.cause != Cause::None) {
        const ComplexVector& m = check.trim.afterMove;
        lines.push_back(Fill(FixLine, {CauseText(check.trim.fixed, symbol),
                                       percent(m.norm() / runOne.norm() * 100.0)}));
    }
    if (check.noTrim)
        lines.push_back(Fill(NoTrimLine, {NoTrimText(*check.noTrim)}));
    if (check.trim.add) {
        for (int k = 0; k < PlaneCount; ++k) {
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
