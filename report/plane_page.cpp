#include "plane_page.h"

#include <cmath>
#include <complex>

#include <QPainter>

#include "fitted_marks.h"
#include "plot_marks.h"
#include "polar.h"
#include "polar_plot.h"
#include "qt_text.h"
#include "report_figures.h"
#include "report_fonts.h"
#include "report_texts.h"
#include "residual.h"
#include "result_format.h"
#include "rotor_scale.h"
#include "texts.h"
#include "texts/advice_texts.h"
#include "uncertainty.h"

namespace rotekar::report {

namespace {

constexpr double PolarRadius = 112.0;
constexpr double RotorRadius = 100.0;
// The plots stand in the left column, their legends in the right.
constexpr double PlotColumn = 2 * PolarRadius + 2 * PolarPlotMargin + 12;
constexpr double LegendLeft = ContentLeft + PlotColumn + 8;
constexpr double LegendWidth = ContentRight - LegendLeft;

double Degrees(double radians) {
    double degrees = std::fmod(radians * DegreesPerRadian, 360.0);
    if (degrees < 0)
        degrees += 360.0;
    return degrees;
}

// A vector whose amplitude left the range of numbers reads н.д. as a whole.
QString VectorText(double amplitude, double degrees, const std::string& symbol) {
    if (!std::isfinite(amplitude))
        return Q(NoDataText);
    if (!std::isfinite(degrees))
        return Q(VectorPhaseText).arg(Q(AmplitudeText(amplitude, symbol)), Q(NoDataText));
    return Q(VectorValue)
        .arg(Q(AmplitudeText(amplitude, symbol)), Q(FormatFixedTwo(degrees, symbol)));
}

// A vibration with its phase (a phase of "н.д." where it is 0 up to rounding), or "н.д."
// alone beyond the range of numbers.
QString VibrationText(double amplitude, std::optional<double> phaseDegrees,
                      const std::string& symbol) {
    if (!std::isfinite(amplitude))
        return Q(NoDataText);
    return Q(VectorPhaseText)
        .arg(Q(VibrationAmplitudeText(amplitude, phaseDegrees, symbol)),
             Q(DegreesText(phaseDegrees, symbol)));
}

// A reading as the calculation took it, however many digits were typed.
QString Reading(const ReportContent& content, int plane, int run) {
    const ReadingSheet& sheet = content.calculator.sheet;
    return VectorText(sheet.Amplitude[run - 1][plane - 1],
                      sheet.Phase[run - 1][plane - 1] * DegreesPerRadian, content.decimalSymbol);
}

// A check-run vector of the plane; a vibration that is 0 up to rounding has no phase worth
// showing, as rotekar-calc --jsonl leaves it out.
struct CheckVector {
    double amplitude = 0.0;
    std::optional<double> phaseDegrees;
};

CheckVector CheckRunVector(const ReportContent& content, const advice::ComplexVector& run,
                           int plane) {
    const advice::Complex v = run(plane - 1);
    const double runOne = std::abs(content.check->runOne(plane - 1));
    CheckVector vector{std::abs(v), std::nullopt};
    if (vector.amplitude > advice::RoundingResidualShare * runOne)
        vector.phaseDegrees = Degrees(std::arg(v));
    return vector;
}

std::optional<PlotVector> CheckPlotVector(const ReportContent& content,
                                          const std::optional<advice::ComplexVector>& run,
                                          int plane) {
    if (!content.check || !run)
        return std::nullopt;
    const CheckVector v = CheckRunVector(content, *run, plane);
    return PlotVector{v.amplitude, v.phaseDegrees.value_or(0.0)};
}

// What the correction weight of `weight`'s plane does at the sensor of `plane`, by the
// table the correction was calculated with: T(plane, weight) times the weight in trial
// weights, turned to its angle F (F grows against the phase).
std::complex<double> CorrectionEffect(const ReportContent& content, int plane, int weight) {
    const auto& result = content.outcome.result;
    const int k = weight - 1;
    if (!PlaneNeedsWeight(result, weight))
        return {};
    const PolarValue& t = content.calculator.influence.T[plane - 1][k];
    return std::polar(t.magnitude, t.angle) *
           std::polar(result.mass[k] / TrialMassPercent, -result.angle[k] / DegreesPerRadian);
}

PolarPlotData PlotData(const ReportContent& content, int plane) {
    PolarPlotData data;
    data.plane = plane;
    data.decimalSymbol = content.decimalSymbol;
    const ReadingSheet& sheet = content.calculator.sheet;
    for (int run = 0; run < RunCount; ++run)
        data.runs[run] = {sheet.Amplitude[run][plane - 1],
                          sheet.Phase[run][plane - 1] * DegreesPerRadian};
    for (int trial = 0; trial < PlaneCount; ++trial) {
        const PolarValue& t = content.calculator.influence.T[plane - 1][trial];
        data.changes[trial] = {t.magnitude, Degrees(t.angle)};
    }
    if (content.stored) {
        // Trial runs rebuilt from the table say nothing of their own: run 1 and what the
        // correction does to it, by the table, are what this job stands on.
        data.runsShown = 1;
        data.chained = true;
        for (int weight = 1; weight <= PlaneCount; ++weight) {
            const std::complex<double> e = CorrectionEffect(content, plane, weight);
            data.changes[weight - 1] = {std::abs(e), Degrees(std::arg(e))};
        }
    }
    if (content.advice && content.advice->residual) {
        const auto& r = (*content.advice->residual)[plane - 1];
        data.residual = PlotVector{r.amplitude, r.phaseDegrees.value_or(0.0)};
    }
    if (content.check) {
        data.predictedCheck = CheckPlotVector(content, content.check->predicted, plane);
        data.measuredCheck = CheckPlotVector(content, content.check->measured, plane);
    }
    return data;
}

double PolarLegend(QPainter& painter, const ReportContent& content, int plane, double y) {
    const double top = y;
    const QFont small = ReportFont(7.5);
    const auto values = [&](const QString& text) {
        y += FlowText(painter, small, text, LegendLeft + 30, y, LegendWidth - 30) + 5;
    };
    y += LegendEntry(painter, LegendLeft, y, LegendWidth, RunStyle(1), Q(RunOneLegend));
    values(Reading(content, plane, 1));
    if (content.stored) {
        for (int weight = 1; weight <= PlaneCount; ++weight) {
            y += LegendEntry(painter, LegendLeft, y, LegendWidth, ChangeStyle(weight),
                             Q(CorrectionEffectLegend).arg(weight), true);
            const std::complex<double> e = CorrectionEffect(content, plane, weight);
            values(e == 0.0 ? Q(NoWeightText)
                            : VectorText(std::abs(e), Degrees(std::arg(e)), content.decimalSymbol));
        }
    }
    for (int run = 2; run <= RunCount && !content.stored; ++run) {
        y += LegendEntry(painter, LegendLeft, y, LegendWidth, RunStyle(run),
                         Q(TrialRunLegend).arg(run).arg(run - 1));
        values(Reading(content, plane, run));
    }
    const InfluenceTable& table = content.calculator.influence;
    for (int trial = 1; trial <= PlaneCount && !content.stored; ++trial) {
        y += LegendEntry(painter, LegendLeft, y, LegendWidth, ChangeStyle(trial),
                         Q(ChangeLegend).arg(trial).arg(trial + 1), true);
        const PolarValue& t = table.T[plane - 1][trial - 1];
        values(VectorText(t.magnitude, Degrees(t.angle), content.decimalSymbol));
    }
    if (content.advice && content.advice->residual) {
        const auto& r = (*content.advice->residual)[plane - 1];
        y += LegendEntry(painter, LegendLeft, y, LegendWidth, MarkOnly(Marker::Cross, Qt::black),
                         Q(ResidualLegend));
        values(VibrationText(r.amplitude, r.phaseDegrees, content.decimalSymbol));
    }
    if (content.check && content.check->measured) {
        const auto entry = [&](const Style& style, std::string_view caption,
                               const advice::ComplexVector& run) {
            y += LegendEntry(painter, LegendLeft, y, LegendWidth, style, Q(caption));
            const CheckVector v = CheckRunVector(content, run, plane);
            values(VibrationText(v.amplitude, v.phaseDegrees, content.decimalSymbol));
        };
        entry(PredictedCheckStyle(), PredictedCheckLegend, *content.check->predicted);
        entry(MeasuredCheckStyle(), MeasuredCheckLegend, *content.check->measured);
    }
    return y - top;
}

RotorMarks Marks(const ReportContent& content, int plane) {
    RotorMarks marks;
    marks.drawing = RotorDrawingFor(content.orientation.phaseSense, content.orientation.rotation);
    const auto& advice = content.advice;
    if (PlaneNeedsWeight(content.outcome.result, plane))
        marks.correctionDegrees = content.outcome.result.angle[plane - 1];
    if (advice) {
        marks.positions = advice->settings.positions;
        if (advice->weights) {
            for (const auto& piece : (*advice->weights)[plane - 1].fitted)
                marks.pieceDegrees.push_back(piece.angleDegrees);
        }
        if (advice->uncertainty)
            marks.spread = advice->uncertainty->planes[plane - 1].angle;
    }
    if (content.check && content.check->fitted) {
        FittedMarks fitted = FittedMarksOfPlane(*content.check->fitted, plane);
        marks.fittedDegrees = std::move(fitted.pieceDegrees);
        marks.fittedSumDegrees = fitted.sumDegrees;
    }
    return marks;
}

double RotorLegend(QPainter& painter, const ReportContent& content, int plane, double y) {
    const double top = y;
    const QFont small = ReportFont(7.5);
    const std::string& symbol = content.decimalSymbol;
    const auto values = [&](const QString& text) {
        y += FlowText(painter, small, text, LegendLeft + 30, y, LegendWidth - 30) + 5;
    };
    const auto& advice = content.advice;
    const bool grams = advice && advice->settings.trialGrams.has_value();
    const int p = plane - 1;

    y += LegendEntry(painter, LegendLeft, y, LegendWidth, {QPen(Qt::black, 1.8), Marker::None},
                     Q(CorrectionLegend), true);
    QString correction = Q(ResultCaptions[p]) + " " + Q(content.outcome.texts[p]) + ", " +
                         Q(ResultCaptions[PlaneCount + p]) + " " +
                         Q(content.outcome.texts[PlaneCount + p]);
    if (advice && advice->weights && (*advice->weights)[p].grams)
        correction += "; " + Q(MassText(*(*advice->weights)[p].grams, true, symbol));
    if (!PlaneNeedsWeight(content.outcome.result, plane))
        correction += "; " + Q(NoWeightText);
    values(correction);

    if (advice && advice->settings.positions) {
        const int n = *advice->settings.positions;
        y += LegendEntry(painter, LegendLeft, y, LegendWidth,
                         MarkOnly(Marker::FilledCircle, Qt::black),
                         Q(PositionsLegend).arg(n).arg(Q(FormatFixedTwo(360.0 / n, symbol))));
    }
    if (advice && advice->weights) {
        y += LegendEntry(painter, LegendLeft, y, LegendWidth,
                         MarkOnly(Marker::FilledSquare, PieceColour), Q(PiecesLegend));
        values(Q(PiecesText((*advice->weights)[p], grams, symbol)));
    }
    if (content.check && content.check->fitted) {
        const FittedMarks fitted = FittedMarksOfPlane(*content.check->fitted, plane);
        y += LegendEntry(painter, LegendLeft, y, LegendWidth,
                         MarkOnly(FittedPieceMarker, Qt::black), Q(FittedLegend));
        QStringList pieces;
        for (const job::FittedPiece& piece : *content.check->fitted) {
            if (piece.plane == plane)
                pieces << Q(MassText(piece.grams, true, symbol)) + ", F " +
                              Q(DegreesText(piece.angleDegrees, symbol));
        }
        values(pieces.isEmpty() ? Q(FittedNoneText) : pieces.join(QStringLiteral("; ")));
        if (!pieces.isEmpty()) {
            y += LegendEntry(painter, LegendLeft, y, LegendWidth, {FittedSumPen(), Marker::None},
                             Q(FittedSumLegend), true);
            values(fitted.sumDegrees ? Q(MassText(fitted.sumGrams, true, symbol)) + ", F " +
                                           Q(DegreesText(fitted.sumDegrees, symbol))
                                     : Q(FittedCancelText));
        }
    }
    if (advice && advice->uncertainty && advice->uncertainty->planes[p].angle) {
        QPen pen(QColor(120, 120, 120), 4.0);
        pen.setCapStyle(Qt::FlatCap);
        const auto& arc = *advice->uncertainty->planes[p].angle;
        y += LegendEntry(painter, LegendLeft, y, LegendWidth, {pen, Marker::None},
                         Q(SpreadLegend).arg(advice::AngleArcPercent));
        values(Q(cli::AngleLetter) + " " + Q(cli::FromWord) + " " +
               Q(DegreesText(arc.from, symbol)) + " " + Q(cli::ToWord) + " " +
               Q(DegreesText(arc.to, symbol)));
    }
    return y - top;
}

std::string_view SenseWords(Sense sense) {
    return sense == Sense::Clockwise ? ClockwiseWords : CounterclockwiseWords;
}

// Where the rotor is seen from, how it turns, and how F and the positions are counted.
QString RotorConventionText(const ReportContent& content) {
    const job::RotorOrientation& o = content.orientation;
    const RotorDrawing drawing = RotorDrawingFor(o.phaseSense, o.rotation);
    const QString seen = o.rotation
                             ? Q(RotorSeenFrom).arg(Q(o.seenFrom), Q(SenseWords(drawing.rotation)))
                             : Q(RotorSeenClockwise);
    return seen + Q(RotorConvention)
                      .arg(Q(SenseWords(drawing.angles)),
                           Q(drawing.angles == drawing.rotation ? WithRotationWords
                                                                : AgainstRotationWords),
                           Q(o.phaseSense == job::PhaseSense::Lag ? LagWord : LeadWord));
}

// The polar plot counts phase counterclockwise; the page says whether the rotor's scale does.
QString PolarConventionText(const ReportContent& content) {
    const RotorDrawing drawing =
        RotorDrawingFor(content.orientation.phaseSense, content.orientation.rotation);
    return Q(PolarConvention) + " " +
           (drawing.angles == Sense::Counterclockwise
                ? Q(ScalesAgreeText)
                : Q(ScalesDifferText).arg(Q(SenseWords(drawing.angles))));
}

double Title(QPainter& painter, const QString& text, double y) {
    const QFont font = ReportFont(10, true);
    LineText(painter, font, text, QRectF(ContentLeft, y, ContentWidth, 14));
    return 16;
}

} // namespace

void PaintPlanePage(PageFlow& flow, const ReportContent& content, int plane) {
    QPainter& painter = flow.Painter();
    double y = flow.Y();
    LineText(painter, ReportFont(14, true), Q(PlaneHeading) + " " + QString::number(plane),
             QRectF(ContentLeft, y, ContentWidth, 18));
    y += 24;

    y += Title(painter, Q(PolarTitle) + " " + QString::number(plane), y);
    y += FlowText(painter, ReportFont(7.5), PolarConventionText(content), ContentLeft, y,
                  ContentWidth) +
         2;
    const QPointF polarCentre(ContentLeft + PolarPlotMargin + PolarRadius,
                              y + PolarPlotMargin + PolarRadius);
    PaintPolarPlot(painter, polarCentre, PolarRadius, PlotData(content, plane));
    PolarLegend(painter, content, plane, y + 4);
    y = polarCentre.y() + PolarRadius + PolarRulerDepth + 4;

    y += Title(painter, Q(RotorTitle) + " " + QString::number(plane), y);
    y += FlowText(painter, ReportFont(7.5), RotorConventionText(content), ContentLeft, y,
                  ContentWidth) +
         2;
    const QPointF rotorCentre(ContentLeft + PlotColumn / 2, y + RotorScaleMargin + RotorRadius);
    PaintRotorScale(painter, rotorCentre, RotorRadius, Marks(content, plane));
    RotorLegend(painter, content, plane, y + 8);
    flow.Advance(rotorCentre.y() + RotorRadius + RotorScaleMargin - flow.Y());
}

} // namespace rotekar::report
