/*
 * Builds the drawings of one balancing plane: the polar plot with its legend, and the rotor's
 * angle scale with its own. Report content is first turned into plain plot data and rotor marks,
 * which the painters from the other headers then draw, while each legend row gets its style here
 * by its kind of mark. Both entry points read the flow's position once, lay out with a local y,
 * and advance the flow only at the end, so nothing else may move the flow in between.
 * PaintPlanePage reserves no room and counts on a page with enough left, whereas
 * PaintGeneralPlaneDrawing measures itself and reserves its height first.
 */
#include "plane_page.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include <QPainter>

#include "fitted_marks.h"
#include "legend_rows.h"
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

// Radii in points. The column width, the legend's left edge and the height reserved for a drawing
// are derived from the first two, so a change here moves the whole layout.
constexpr double PolarRadius = 112.0;
constexpr double RotorRadius = 100.0;
constexpr double InsetRadius = 34.0;
// How far the check run's inset may push the rotor's scale down: the page's room below it.
constexpr double InsetRoom = 48.0;
// The plots stand in the left column, their legends in the right.
constexpr double PlotColumn = 2 * PolarRadius + 2 * PolarPlotMargin + 12;
constexpr double LegendLeft = ContentLeft + PlotColumn + 8;
// What the plot column leaves of the content width: a larger PolarRadius narrows the legend by
// twice the increase.
constexpr double LegendWidth = ContentRight - LegendLeft;

// Radians to degrees, with a negative angle brought up by one turn: -π/2 gives -90 and then 270.
// fmod keeps the sign of its first argument, hence the addition.
double Degrees(double radians) {
    double degrees = std::fmod(radians * DegreesPerRadian, 360.0);
    if (degrees < 0)
        degrees += 360.0;
    return degrees;
}

// The predicted or measured vector of the check run for one plane, or nothing when the content has
// no check or the run is missing. The check's own run 1 goes into the conversion along with the
// run.
std::optional<PlotVector> CheckPlotVector(const ReportContent& content,
                                          const std::optional<advice::ComplexVector>& run,
                                          int plane) {
    if (!content.check || !run)
        return std::nullopt;
    const CheckVector v = CheckVectorOf(*run, content.check->runOne, plane);
    // A vector without a phase is still plotted, at 0°.
    return PlotVector{v.amplitude, v.phaseDegrees.value_or(0.0)};
}

// Everything one plane's plot shows, before any common scale is applied. Planes count from 1 and
// the arrays from 0, hence the plane - 1 throughout.
PolarPlotData PlaneOwnPlotData(const ReportContent& content, int plane) {
    PolarPlotData data;
    data.plane = plane;
    data.decimalSymbol = content.decimalSymbol;
    if (!content.job.vibrationUnit.empty())
        data.unit = content.job.vibrationUnit;
    const ReadingSheet& sheet = content.calculator.sheet;
    // The sheet holds phases in radians; they are converted but not brought into one turn, unlike
    // the changes below.
    for (int run = 0; run < RunCount; ++run)
        data.runs[run] = {sheet.Amplitude[run][plane - 1],
                          sheet.Phase[run][plane - 1] * DegreesPerRadian};
    // T is indexed by the measured plane first and the trial second, so this takes one row: what
    // each trial weight changes at this plane.
    for (int trial = 0; trial < PlaneCount; ++trial) {
        const PolarValue& t = content.calculator.influence.T[plane - 1][trial];
        data.changes[trial] = {t.magnitude, Degrees(t.angle)};
    }
    if (content.stored) {
        // Trial runs rebuilt from the table say nothing of their own: run 1 and what the
        // correction does to it, by the table, are what this job stands on.
        data.runsShown = 1;
        data.chained = true;
        // Overwrites the changes taken from T above, so this block has to come after that loop.
        // Slot weight - 1 now holds what the correction in plane `weight` does at this plane.
        for (int weight = 1; weight <= PlaneCount; ++weight) {
            const std::complex<double> e = CorrectionEffect(content, plane, weight);
            data.changes[weight - 1] = {std::abs(e), Degrees(std::arg(e))};
        }
    }
    // The residual is optional on its own, so advice alone is not enough to read it.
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

// With one scale for every plane, each plot reaches as far as the largest plane's needs.
PolarPlotData PlotData(const ReportContent& content, int plane) {
    // Starts from the plane's own data and calls PlaneOwnPlotData for the others too: calling
    // PlotData in the loop would recurse without end. With full scales of 2, 5 and 2.5 for the
    // three planes, leastReach becomes at least 5 on each page.
    PolarPlotData data = PlaneOwnPlotData(content, plane);
    if (content.plotScale == job::PlotScale::Common) {
        for (int other = 1; other <= PlaneCount; ++other)
            data.leastReach =
                std::max(data.leastReach, FullScale(PlaneOwnPlotData(content, other)).full);
    }
    return data;
}

// The mark an entry shows, and whether its sample is an arrow.
std::pair<Style, bool> MarkStyle(const LegendRow& row) {
    // Run and change styles depend on the row's index, so the sample has the same style as
    // RunStyle or ChangeStyle gives for that number. The spread has no style of its own in the
    // switch and leaves it for the grey pen below.
    switch (row.mark) {
    case LegendMark::RunOne:
        return {RunStyle(1), false};
    case LegendMark::TrialRun:
        return {RunStyle(row.index), false};
    case LegendMark::Change:
    case LegendMark::CorrectionEffect:
        return {ChangeStyle(row.index), true};
    case LegendMark::Residual:
        return {MarkOnly(Marker::Cross, Qt::black), false};
    case LegendMark::PredictedCheck:
        return {PredictedCheckStyle(), false};
    case LegendMark::MeasuredCheck:
        return {MeasuredCheckStyle(), false};
    case LegendMark::Correction:
        return {{QPen(Qt::black, 1.8), Marker::None}, true};
    case LegendMark::Positions:
        return {MarkOnly(Marker::FilledCircle, Qt::black), false};
    case LegendMark::Pieces:
        return {MarkOnly(Marker::FilledSquare, PieceColour), false};
    case LegendMark::Fitted:
        return {MarkOnly(FittedPieceMarker, Qt::black), false};
    case LegendMark::FittedSum:
        return {{FittedSumPen(), Marker::None}, true};
    case LegendMark::Spread:
        break;
    }
    // A flat cap ends the wide line exactly at its end points instead of half a pen width beyond.
    QPen pen(QColor(120, 120, 120), 4.0);
    pen.setCapStyle(Qt::FlatCap);
    return {{pen, Marker::None}, false};
}

// Every entry of a legend, by one loop: its sample and caption, its figures under it.
double PaintLegend(QPainter& painter, const std::vector<LegendRow>& rows, double y) {
    // The start is kept because the result is the height used, not the new y; an empty legend
    // returns 0. Figures are indented by 30 and their width cut by 30, so they end at the same
    // right edge as the captions.
    const double top = y;
    const QFont small = ReportFont(7.5);
    for (const LegendRow& row : rows) {
        const auto [style, arrow] = MarkStyle(row);
        y += LegendEntry(painter, LegendLeft, y, LegendWidth, style, Q(row.caption), arrow);
        if (!row.values.empty())
            y += FlowText(painter, small, Q(row.values), LegendLeft + 30, y, LegendWidth - 30) + 5;
    }
    return y - top;
}

// Gathers what the rotor's scale shows for one plane. Each part is filled only when its source is
// present, and otherwise keeps the default of RotorMarks.
RotorMarks Marks(const ReportContent& content, const PlaneView& view) {
    const int plane = view.plane;
    RotorMarks marks;
    marks.drawing = RotorDrawingFor(content.orientation.phaseSense, content.orientation.rotation);
    const auto& advice = content.advice;
    // The result's angle is taken over only for a plane that needs a weight; without one, no
    // correction direction is set.
    if (view.needsWeight)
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

std::string_view SenseWords(Sense sense) {
    return sense == Sense::Clockwise ? ClockwiseWords : CounterclockwiseWords;
}

// Where the rotor is seen from, how it turns, and how F and the positions are counted: from
// the trial weight's place, or in a job of any size from each plane's own mark.
QString RotorConventionText(const ReportContent& content, bool fromPlaneMark = false) {
    // The words come from the same RotorDrawing as the drawing, so text and picture agree. A job
    // without a rotation is drawn turning clockwise and gets the matching sentence, which needs no
    // viewing side.
    const job::RotorOrientation& o = content.orientation;
    const RotorDrawing drawing = RotorDrawingFor(o.phaseSense, o.rotation);
    const QString seen = o.rotation
                             ? Q(RotorSeenFrom).arg(Q(o.seenFrom), Q(SenseWords(drawing.rotation)))
                             : Q(RotorSeenClockwise);
    // arg binds before the plus, so it fills only the convention's placeholders, and a percent
    // sign in the viewing side's text is left alone. A lag instrument always gets the words for
    // counting with the rotation, since its angles grow in the sense of turning.
    return seen + Q(fromPlaneMark ? GeneralRotorConvention : RotorConvention)
                      .arg(Q(SenseWords(drawing.angles)),
                           Q(drawing.angles == drawing.rotation ? WithRotationWords
                                                                : AgainstRotationWords),
                           Q(o.phaseSense == job::PhaseSense::Lag ? LagWord : LeadWord));
}

// The polar plot counts phase counterclockwise; the page says whether the rotor's scale does.
QString PolarConventionText(const ReportContent& content) {
    const RotorDrawing drawing =
        RotorDrawingFor(content.orientation.phaseSense, content.orientation.rotation);
    // A lag instrument on a clockwise rotor counts clockwise and gets the text for differing
    // scales; a lead instrument on the same rotor counts counterclockwise and gets the other.
    return Q(PolarConvention) + " " +
           (content.plotScale == job::PlotScale::Common ? Q(CommonScaleText) + " " : QString()) +
           (drawing.angles == Sense::Counterclockwise
                ? Q(ScalesAgreeText)
                : Q(ScalesDifferText).arg(Q(SenseWords(drawing.angles))));
}

// The height can be a constant, 14 for the line and 2 below it, because LineText cuts a long title
// instead of breaking it.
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
    // The centre lies a margin and a radius in from the top left corner, so the plot's outer
    // labels have the margin to themselves.
    const QPointF polarCentre(ContentLeft + PolarPlotMargin + PolarRadius,
                              y + PolarPlotMargin + PolarRadius);
    PaintPolarPlot(painter, polarCentre, PolarRadius, PlotData(content, plane));
    const PlaneView view = ViewOfPlane(content, plane);
    const PolarPlotData data = PlotData(content, plane);
    const double legend = PaintLegend(painter, PolarLegendRows(content, view), y + 4);
    // The check run at its own scale under the legend, the rotor's scale moved down for it
    // within the room the page leaves.
    const double insetY = y + 4 + legend + InsetCaptionDepth + InsetRadius + 8;
    // The lowest point of the upper half, which decides where the rotor's part starts. It begins
    // at the polar plot's lower end and grows only if the inset is painted.
    double bottom = polarCentre.y() + PolarRadius + PolarRulerDepth;
    // The room is tested first because PaintCheckInset is given the painter and must not be called
    // for an inset that will not fit. Passing the test means the rotor's part moves down by at
    // most InsetRoom, 48 points; when either condition fails it stays directly under the plot.
    if (insetY + InsetRadius + 4 <= bottom + InsetRoom &&
        PaintCheckInset(painter, QPointF(LegendLeft + LegendWidth / 2, insetY), InsetRadius, data))
        bottom = std::max(bottom, insetY + InsetRadius + 4);
    y = bottom + 4;

    y += Title(painter, Q(RotorTitle) + " " + QString::number(plane), y);
    y += FlowText(painter, ReportFont(7.5), RotorConventionText(content), ContentLeft, y,
                  ContentWidth) +
         2;
    // Centred in the plot column. Half of PlotColumn is PolarRadius + PolarPlotMargin + 6, so this
    // centre is 6 points to the right of the polar plot's.
    const QPointF rotorCentre(ContentLeft + PlotColumn / 2, y + RotorScaleMargin + RotorRadius);
    PaintRotorScale(painter, rotorCentre, RotorRadius, Marks(content, view));
    PaintLegend(painter, RotorLegendRows(content, view), y + 8);
    // Advance adds to the position, so the start is subtracted to land on the drawing's lower
    // edge. The legend beside it does not count.
    flow.Advance(rotorCentre.y() + RotorRadius + RotorScaleMargin - flow.Y());
}

// Needs content.general to be set, as it is dereferenced without a test. The same text is
// measured, then painted, with one set of heights.
void PaintGeneralPlaneDrawing(PageFlow& flow, const ReportContent& content, int plane) {
    QPainter& painter = flow.Painter();
    const GeneralReportContent& general = *content.general;
    const auto k = static_cast<std::size_t>(plane - 1);
    // The drawing is kept whole: on this page below what is on it, else on the next.
    const double convention = FlowText(painter, ReportFont(7.5), RotorConventionText(content, true),
                                       ContentLeft, 0, ContentWidth, false);
    // The sum repeats the steps below: 16 for the title, the text, 2 of gap, and the drawing's
    // full height. It equals what Advance adds at the end, so a change to one must be made to the
    // other. The position is read only after this call, which may have moved to a new page.
    flow.Reserve(16 + convention + 2 + 2 * (RotorScaleMargin + RotorRadius));
    double y = flow.Y();
    y += Title(painter, Q(RotorTitle) + " " + QString::number(plane), y);
    y += FlowText(painter, ReportFont(7.5), RotorConventionText(content, true), ContentLeft, y,
                  ContentWidth) +
         2;
    RotorMarks marks;
    marks.drawing = RotorDrawingFor(content.orientation.phaseSense, content.orientation.rotation);
    marks.zeroIsPlaneMark = true;
    // A correction of zero grams has no direction to show.
    if (general.outcome.grams[k] > 0.0)
        marks.correctionDegrees = general.outcome.angleDegrees[k];
    const advice::AdviceSettings own = PlaneSettingsOf(general, plane - 1);
    marks.positions = own.positions;
    // Single pieces are marked only when the plane's own settings name positions or a weight step.
    if (own.positions || own.weightStep) {
        for (const advice::FittedWeight& piece : CorrectionPieces(general, plane - 1))
            marks.pieceDegrees.push_back(piece.angleDegrees);
    }
    if (general.advice && general.advice->spread) {
        // Entries are matched by their plane number and not by index; a plane without an entry
        // keeps the default spread.
        for (const advice::GeneralPlaneSpread& spread : general.advice->spread->planes) {
            if (spread.plane == plane)
                marks.spread = spread.grams.angle;
        }
    }
    if (general.fitted) {
        FittedMarks fitted = FittedMarksOfPlane(*general.fitted, plane);
        marks.fittedDegrees = std::move(fitted.pieceDegrees);
        marks.fittedSumDegrees = fitted.sumDegrees;
    }
    const QPointF rotorCentre(ContentLeft + PlotColumn / 2, y + RotorScaleMargin + RotorRadius);
    PaintRotorScale(painter, rotorCentre, RotorRadius, marks);
    PaintLegend(painter, GeneralRotorLegendRows(content, plane), y + 8);
    flow.Advance(rotorCentre.y() + RotorRadius + RotorScaleMargin - flow.Y());
}

} // namespace rotekar::report
