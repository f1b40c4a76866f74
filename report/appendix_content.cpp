/*
 * Turns the advice for a three-plane job into sentences for the appendix. AppendixParagraphs
 * decides which findings apply and in what order they appear; Spread, TrialRuns and Residual each
 * build one paragraph by filling a text from conclusion_texts.h with formatted figures. A job held
 * in content.general goes whole to GeneralAppendixParagraphs. The helpers dereference optional
 * parts of the advice without testing them, so they count on the caller having done so.
 */
#include "appendix_content.h"

#include <cmath>

#include "conclusion_content.h"
#include "conclusion_texts.h"
#include "report_figures.h"
#include "texts.h"
#include "texts/line_pattern.h"

namespace rotekar::report {

namespace {

using cli::Fill;

// Above this the planes are said to separate poorly.
constexpr double PoorCondition = 10.0;

// Needs content.advice and its uncertainty to be present, and p to be a zero-based plane index;
// the text shows p + 1, so index 0 reads as plane 1.
std::string Spread(const ReportContent& content, int p) {
    const advice::JobAdvice& advice = *content.advice;
    const std::string& symbol = content.decimalSymbol;
    const advice::PlaneSpread& spread = advice.uncertainty->planes[p];
    const bool grams = advice.settings.trialGrams.has_value();
    const std::string plane = std::to_string(p + 1);
    // One missing bound is enough to drop the whole range, because the sentence below dereferences
    // all three.
    if (!spread.angle || !spread.massLow || !spread.massHigh)
        return Fill(NoSpreadSentence, {plane});
    const double perPercent = advice::MassPerPercent(advice.settings, p);
    // The bounds arrive as percentages. With trial grams known they are scaled, so 40 % at 0.5 g
    // per percent reads as 20 g; otherwise they stay percentages.
    const auto mass = [&](double percent) {
        return MassText(grams ? percent * perPercent : percent, grams, symbol);
    };
    const auto& weight = content.advice->weights;
    const double exact = content.outcome.result.mass[p];
    // The advised weight in grams is preferred; without one the exact calculated mass is shown,
    // marked as not grams.
    const std::string shown = weight && (*weight)[p].grams
                                  ? MassText(*(*weight)[p].grams, true, symbol)
                                  : MassText(exact, false, symbol);
    return Fill(SpreadSentence,
                {plane, shown, DegreesText(content.outcome.result.angle[p], symbol),
                 mass(*spread.massLow), mass(*spread.massHigh),
                 DegreesText(spread.angle->from, symbol), DegreesText(spread.angle->to, symbol)});
}

std::string TrialRuns(const ReportContent& content) {
    const std::string& symbol = content.decimalSymbol;
    std::string runs;
    for (const advice::TrialResponse& run : content.advice->trialRuns) {
        // An infinite or undefined ratio cannot be printed as a figure, so the no-data text takes
        // its place and the run is still listed.
        const std::string times = std::isfinite(run.changeToError)
                                      ? FigureText(run.changeToError, symbol)
                                      : std::string(NoDataText);
        if (!runs.empty())
            runs += "; ";
        runs += Fill(run.weak ? TrialRunWeak : TrialRunStrong, {std::to_string(run.run), times});
    }
    return Fill(TrialRunsSentence, {runs});
}

std::string Residual(const ReportContent& content) {
    const std::string& symbol = content.decimalSymbol;
    const auto& residual = *content.advice->residual;
    std::string planes;
    // Stays false when no plane has a phase, and then the zero-residual sentence replaces the
    // list.
    bool any = false;
    for (int p = 0; p < PlaneCount; ++p) {
        const advice::PlaneResidual& r = residual[p];
        // A residual 0 up to rounding has no phase; it is said once for all planes.
        if (!r.phaseDegrees)
            continue;
        any = true;
        if (!planes.empty())
            planes += "; ";
        planes += Fill(
            ResidualPlane,
            {std::to_string(p + 1), AmplitudeText(r.amplitude, symbol), VibrationUnit(content.job),
             r.percentOfRunOne ? FigureText(*r.percentOfRunOne, symbol) : std::string(NoDataText)});
    }
    return any ? Fill(ResidualSentence, {planes}) : std::string(ZeroResidualSentence);
}

} // namespace

std::vector<std::string> AppendixParagraphs(const ReportContent& content) {
    if (content.general)
        return GeneralAppendixParagraphs(*content.general, content.decimalSymbol);
    std::vector<std::string> paragraphs;
    if (!content.advice)
        return paragraphs;
    const advice::JobAdvice& advice = *content.advice;
    const std::string& symbol = content.decimalSymbol;
    if (advice.uncertainty) {
        paragraphs.push_back(
            Fill(AppendixIntro, {FigureText(advice.settings.accuracy.amplitudePercent, symbol),
                                 FigureText(advice.settings.accuracy.phaseDegrees, symbol),
                                 std::to_string(advice.uncertainty->draws)}));
        for (int p = 0; p < PlaneCount; ++p)
            paragraphs.push_back(Spread(content, p));
        // A share of 0.02 reads as 2 %; a share of zero adds no sentence.
        const double none = advice.uncertainty->zeroDeterminantShare * 100.0;
        if (none > 0.0)
            paragraphs.push_back(Fill(NoSolutionShare, {FigureText(none, symbol)}));
    }
    // A condition number of exactly 10 already counts as poor, since the comparison is strict.
    if (advice.separation && advice.separation->conditionNumber)
        paragraphs.push_back(
            Fill(ConditionSentence,
                 {FigureText(*advice.separation->conditionNumber, symbol),
                  *advice.separation->conditionNumber < PoorCondition ? WellSeparated
                                                                      : PoorlySeparated}));
    if (advice.trialRunsMeasured)
        paragraphs.push_back(TrialRuns(content));
    else
        paragraphs.emplace_back(StoredTableSentence);
    if (advice.residual)
        paragraphs.push_back(Residual(content));
    paragraphs.emplace_back(JobFileSentence);
    return paragraphs;
}

} // namespace rotekar::report
