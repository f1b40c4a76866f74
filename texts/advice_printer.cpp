/*
 * Words the advice figures of one job as lines of text, section by section. AdviceLines is the
 * entry point: it builds one Writer from the decimal symbol, then passes the shared vector of
 * lines to a helper for each section, which appends to its end, so the order of the calls is the
 * order of the printed text. The title and the trial run section are printed for any job; the
 * later sections depend on optional figures and are skipped when those are absent. Arithmetic here
 * is limited to display: fractions become percent, and masses in percent are multiplied by a
 * plane's scale.
 */
#include "texts/advice_printer.h"

#include <algorithm>
#include <cmath>

#include "result_format.h"
#include "texts.h"
#include "texts/advice_texts.h"

namespace rotekar::cli {

namespace {

using namespace rotekar::advice;

// Holds a view of the decimal symbol, not a copy, so the symbol's characters must outlive the
// Writer. AdviceLines keeps it as a local and passes it down by reference, which meets that for
// the length of the call.
class Writer {
  public:
    explicit Writer(std::string_view symbol) : symbol_(symbol) {}

    // A missing value, an infinity and a NaN give the same text, so the section helpers can pass a
    // figure on without testing it first. Plain doubles convert to the optional by themselves.
    std::string Number(std::optional<double> value) const {
        if (!value || !std::isfinite(*value))
            return std::string(NoDataText);
        return FormatFixedTwo(*value, symbol_);
    }
    // "н.д." alone, without the unit, for a figure that does not exist.
    std::string Quantity(std::optional<double> value, std::string_view unit) const {
        if (!value || !std::isfinite(*value))
            return std::string(NoDataText);
        return Number(value) + " " + std::string(unit);
    }

  private:
    std::string_view symbol_;
};

// The separator is added once the line has some text, so an empty first part leaves no leading
// tab, while an empty part further on keeps its column: "a", "", "b" gives a, two tabs, b.
std::string Join(std::initializer_list<std::string> parts, const char* separator = "\t") {
    std::string line;
    for (const std::string& part : parts) {
        if (!line.empty())
            line += separator;
        line += part;
    }
    return line;
}

// {1, 2, 3} becomes "1, 2, 3"; an empty vector gives an empty string.
std::string List(const std::vector<int>& numbers) {
    std::string text;
    for (const int n : numbers)
        text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
}

// Expects the number as it is to be printed, counted from 1. Callers that loop over an array index
// pass p + 1, while the plane fields of the advice structures go in unchanged.
std::string Plane(int plane) {
    return std::string(PlaneWord) + " " + std::to_string(plane);
}

void TrialRunLines(const JobAdvice& a, const Writer& w, std::vector<std::string>& lines) {
    if (!a.trialRunsMeasured) {
        lines.emplace_back(StoredTableText);
        return;
    }
    for (const TrialResponse& r : a.trialRuns) {
        std::string line = Join(
            {std::string(RunWord) + " " + std::to_string(r.run) + ", " + Plane(r.plane),
             std::string(AmplitudeWord) + " " + w.Quantity(r.amplitudeChangePercent, PercentUnit),
             std::string(PhaseWord) + " " + w.Quantity(r.phaseChangeDegrees, DegreeUnit),
             std::string(RatioWord) + " " + w.Number(r.influenceRatio),
             std::string(ChangeShareWord) + " " + w.Number(r.changeShare),
             std::string(ChangeToErrorWord) + " " + w.Number(r.changeToError)});
        // The mark comes after the fixed columns, so weak and other runs keep their figures in the
        // same columns.
        if (r.weak)
            line += "\t" + std::string(WeakTrialText);
        lines.push_back(std::move(line));
    }
}

void SeparationLines(const PlaneSeparation& s, const Writer& w, std::vector<std::string>& lines) {
    lines.push_back(
        Join({std::string(ConditionNumberCaption), w.Number(s.componentwiseCondition)}));
}

// Per plane: the mass from |W| − change to |W| + change and the angle within ±asin, or a
// plain statement that no bound is proved.
void BoundLines(const CorrectionBound& b, const std::array<PlaneWeights, PlaneCount>& weights,
                const AdviceSettings& settings, const Writer& w, std::vector<std::string>& lines) {
    // Without a proved bound the per-plane figures are not read at all.
    if (!b.holds) {
        lines.emplace_back(NoBoundText);
        return;
    }
    const std::string_view unit = settings.trialGrams ? GramUnit : PercentUnit;
    for (int p = 0; p < PlaneCount; ++p) {
        const PlaneBound& pb = b.planes[p];
        const double scale = MassPerPercent(settings, p);
        const double mass = weights[p].massPercent;
        // The change is a fraction and the mass is in percent, so it is brought to percent before
        // the two are combined. A mass of 80 and a change of 0.05 give 75 to 85, and with a scale
        // of 0.1 the line shows 7.50 to 8.50.
        const double change = pb.change * 100.0;
        // This default stands when the plane has no angle bound. A change larger than the
        // correction itself can turn it in any direction, and the arcsine has no value there.
        std::string angle = std::string(AngleLetter) + " " + std::string(AnyAngleText);
        if (pb.angleDegrees)
            angle = std::string(AngleLetter) + " ±" + w.Quantity(pb.angleDegrees, DegreeUnit);
        std::string relative;
        if (pb.relative)
            relative = "\t" + std::string(ToWord) + " " +
                       w.Quantity(*pb.relative * 100.0, PercentUnit) + " " +
                       std::string(OfCorrectionText);
        // A mass cannot be negative, so the lower end stops at zero: 3 with a change of 5 gives 0
        // to 8. The relative part brings its own tab and is appended after the join, so that its
        // absence leaves no empty column.
        lines.push_back(
            Join({std::string(BoundCaption) + ", " + Plane(p + 1),
                  std::string(MassLetter) + " " + std::string(FromWord) + " " +
                      w.Number(std::max(0.0, mass - change) * scale) + " " + std::string(ToWord) +
                      " " + w.Quantity((mass + change) * scale, unit),
                  angle}) +
            relative);
    }
}

void RedoLine(int run, std::vector<std::string>& lines) {
    lines.push_back(std::string(RedoRunText) + " " + std::to_string(run) + " " +
                    std::string(RedoReasonText));
}

// Gathers the reasons first and then picks the caption, with one tab before each reason on a
// single line.
void SingularLines(const SingularTable& s, std::vector<std::string>& lines) {
    std::vector<std::string> causes;
    for (const int run : s.unchangedRuns)
        causes.push_back(std::string(RunWord) + " " + std::to_string(run) + " " +
                         std::string(UnchangedText));
    for (const int plane : s.unchangedPlanes)
        causes.push_back(Plane(plane) + " " + std::string(UnchangedText));
    // The planes are printed only together with the runs, as one reason: runs 2, 3 and planes 1, 2
    // come out as two lists parted by a semicolon.
    if (!s.dependentRuns.empty())
        causes.push_back(std::string(DependentText) + " " + std::string(RunsWord) + " " +
                         List(s.dependentRuns) + "; " + std::string(PlaneWord) + " " +
                         List(s.dependentPlanes));
    // Tested before the singular caption, because here the text says that the table is not
    // singular; the reasons gathered above are dropped.
    if (s.outOfRange) {
        lines.push_back(Join({std::string(OutOfRangeCaption), std::string(OutOfRangeText)}));
        return;
    }
    std::string line(SingularCaption);
    for (const std::string& cause : causes)
        line += "\t" + cause;
    lines.push_back(std::move(line));
}

void UncertaintyLines(const Uncertainty& u, const AdviceSettings& settings, const Writer& w,
                      std::vector<std::string>& lines) {
    // Both kinds of failed draw are fractions and are added into one percentage: 0.01 and 0.02
    // print as 3.00.
    const double failed = (u.zeroDeterminantShare + u.overflowShare) * 100.0;
    lines.push_back(Join(
        {std::string(SpreadCaption) + ", " + std::to_string(u.draws) + " " + std::string(DrawsWord),
         std::string(NoSolutionText) + " " + w.Quantity(failed, PercentUnit)}));
    for (int p = 0; p < PlaneCount; ++p) {
        const PlaneSpread& s = u.planes[p];
        const double scale = MassPerPercent(settings, p);
        const std::string_view unit = settings.trialGrams ? GramUnit : PercentUnit;
        // Keeps a missing figure missing after scaling, so the Writer prints the no-data text
        // instead of a zero mass.
        const auto scaled = [&](std::optional<double> v) {
            return v ? std::optional<double>(*v * scale) : std::nullopt;
        };
        std::string angle = std::string(AngleLetter) + " " + std::string(NoDataText);
        if (s.angle) {
            angle = std::string(AngleLetter) + " " + std::string(FromWord) + " " +
                    w.Number(s.angle->from) + " " + std::string(ToWord) + " " +
                    w.Quantity(s.angle->to, DegreeUnit);
        }
        lines.push_back(Join({Plane(p + 1),
                              std::string(MassLetter) + " " + std::string(FromWord) + " " +
                                  w.Number(scaled(s.massLow)) + " " + std::string(ToWord) + " " +
                                  w.Quantity(scaled(s.massHigh), unit),
                              angle,
                              std::string(PrecisionWord) + " " + std::string(MassLetter) + " ±" +
                                  w.Quantity(scaled(s.massPrecision), unit)}));
    }
}

void WeightLines(const std::array<PlaneWeights, PlaneCount>& weights,
                 const AdviceSettings& settings, const Writer& w, std::vector<std::string>& lines) {
    const std::string_view unit = settings.trialGrams ? GramUnit : PercentUnit;
    lines.emplace_back(AngleSenseText);
    for (const PlaneWeights& pw : weights) {
        std::string line = std::string(WeightCaption) + ", " + Plane(pw.plane);
        // The gram figure is read ready-made from the weights, whereas BoundLines and
        // UncertaintyLines scale percent themselves. The unit chosen above must follow the same
        // trialGrams flag.
        line += "\t" + w.Quantity(settings.trialGrams ? pw.grams : pw.massPercent, unit);
        line += "\t" + w.Quantity(pw.angleDegrees, DegreeUnit);
        if (pw.fitted.empty())
            line += "\t" + std::string(NothingToFitText);
        for (const FittedWeight& f : pw.fitted) {
            line += "\t";
            // A fitted weight without a position shows its mass alone; its angle is printed only
            // beside a position number.
            if (f.position) {
                line += std::string(PositionWord) + " " + std::to_string(*f.position) + " (" +
                        w.Quantity(f.angleDegrees, DegreeUnit) + ") ";
            }
            line += w.Quantity(f.mass, unit);
        }
        // Percent of the trial weight is turned into a multiple of it, so 250 reads as 2.50 trial
        // weights.
        if (pw.extrapolated)
            line += "\t" + std::string(ExtrapolatedWord) + " " + w.Number(pw.massPercent / 100.0) +
                    " " + std::string(ExtrapolatedText);
        lines.push_back(std::move(line));
    }
}

// The amplitude goes through Number and has no unit. The plane number comes from the place in the
// array, so the order of the elements matters.
void ResidualLines(const std::array<PlaneResidual, PlaneCount>& residual, const Writer& w,
                   std::vector<std::string>& lines) {
    for (int d = 0; d < PlaneCount; ++d) {
        const PlaneResidual& r = residual[d];
        lines.push_back(
            Join({std::string(ResidualCaption) + ", " + Plane(d + 1), w.Number(r.amplitude),
                  std::string(PhaseWord) + " " + w.Quantity(r.phaseDegrees, DegreeUnit),
                  w.Quantity(r.percentOfRunOne, PercentUnit) + " " + std::string(OfRunOneText)}));
    }
}

} // namespace

std::vector<std::string> AdviceLines(const JobAdvice& advice, std::string_view decimalSymbol) {
    const Writer w(decimalSymbol);
    const Accuracy& accuracy = advice.settings.accuracy;
    std::vector<std::string> lines;
    const Accuracy& repeatability = advice.settings.repeatability;
    std::string title =
        Join({std::string(AdviceTitle), std::string(AccuracyCaption) + " " +
                                            w.Quantity(accuracy.amplitudePercent, PercentUnit) +
                                            ", " + w.Quantity(accuracy.phaseDegrees, DegreeUnit)});
    // One nonzero component is enough to show both; with both at zero the title ends after the
    // reading accuracy.
    if (repeatability.amplitudePercent != 0.0 || repeatability.phaseDegrees != 0.0)
        title += "\t" + std::string(RepeatabilityCaption) + " " +
                 w.Quantity(repeatability.amplitudePercent, PercentUnit) + ", " +
                 w.Quantity(repeatability.phaseDegrees, DegreeUnit);
    lines.push_back(std::move(title));
    TrialRunLines(advice, w, lines);
    if (advice.separation)
        SeparationLines(*advice.separation, w, lines);
    // The bound is worded as a range around the computed mass, so it needs the weights as well.
    if (advice.bound && advice.weights)
        BoundLines(*advice.bound, *advice.weights, advice.settings, w, lines);
    // A stored table's trial runs cannot be redone in this job: a trim makes no new ones.
    if (advice.redoRun && advice.trialRunsMeasured)
        RedoLine(*advice.redoRun, lines);
    if (advice.singular)
        SingularLines(*advice.singular, lines);
    if (advice.uncertainty)
        UncertaintyLines(*advice.uncertainty, advice.settings, w, lines);
    if (advice.weights)
        WeightLines(*advice.weights, advice.settings, w, lines);
    if (advice.residual)
        ResidualLines(*advice.residual, w, lines);
    return lines;
}

} // namespace rotekar::cli
