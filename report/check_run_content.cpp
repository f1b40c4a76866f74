#include "check_run_content.h"

#include <complex>
#include <variant>

#include "check_advice.h"
#include "check_run.h"
#include "job_readings.h"
#include "polar.h"
#include "sheet/check_printer.h"

namespace rotekar::report {

advice::ComplexVector WeightsOnRotor(const JobOutcome& outcome,
                                     const std::optional<advice::JobAdvice>& jobAdvice,
                                     const cli::JobEndRequest& request,
                                     const advice::AdviceSettings& settings) {
    if (!request.fitted)
        return advice::AdvisedWeights(outcome, jobAdvice, settings);
    advice::ComplexVector weights = advice::ComplexVector::Zero();
    for (const cli::FittedPiece& piece : *request.fitted)
        weights(piece.plane - 1) += std::polar(piece.grams, -piece.angleDegrees / DegreesPerRadian);
    return weights;
}

std::optional<CheckRunContent> JudgeCheckRun(const BalancingJob& job, const JobOutcome& outcome,
                                             const std::optional<advice::JobAdvice>& jobAdvice,
                                             const cli::JobEndRequest& request,
                                             const advice::AdviceSettings& settings,
                                             const DecimalSymbol& decimalSymbol,
                                             bool ownTrialRuns) {
    if (!request.checkRun || !jobAdvice || outcome.status != JobStatus::Results)
        return std::nullopt;
    CheckRunContent content;
    content.texts = *request.checkRun;
    content.fitted = request.fitted;
    const auto read = cli::ReadRunTexts(*request.checkRun, decimalSymbol, "контрольный пуск");
    if (const auto* messages = std::get_if<std::vector<std::string>>(&read)) {
        content.lines = *messages;
        return content;
    }
    const advice::ComplexVector& check = std::get<advice::ComplexVector>(read);
    advice::JobReadings readings = advice::ReadingsOfJob(job.sheet, advice::TrialUnits(settings));
    readings.ownTrialRuns = ownTrialRuns;
    const advice::ComplexVector weights = WeightsOnRotor(outcome, jobAdvice, request, settings);
    const advice::CheckAdvice judged =
        advice::AdviseCheckRun(readings, weights, check, request.rotor,
                               settings.trialGrams.has_value(), settings.accuracy);
    content.runOne = readings.runOne;
    content.measured = check;
    content.predicted =
        advice::PredictedCheckRun(readings.runOne, advice::TableOf(readings), weights);
    content.lines =
        cli::CheckLines(judged, readings.runOne, settings.trialGrams.has_value(), decimalSymbol);
    return content;
}

} // namespace rotekar::report
