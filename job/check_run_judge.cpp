/*
 * Judges the run made with the correction weights on. The typed readings are parsed first, and a
 * refusal ends the work there; then the job's readings and the weights on the rotor feed the
 * advice, the prediction, the trim pieces and the moves.
 */
#include "job/check_run_judge.h"

#include "check_run.h"
#include "job/request_rules.h"
#include "job_readings.h"

namespace rotekar::job {

CheckRunOutcome JudgeCheckRun(const BalancingJob& job, const JobOutcome& outcome,
                              const std::optional<advice::JobAdvice>& jobAdvice,
                              const JobRequest& request, std::string_view decimalSymbol) {
    // The request must hold a check run, since it is dereferenced unchecked.
    auto read = ReadTypedRun(*request.checkRun, decimalSymbol, RunName::CheckRun);
    if (auto* messages = std::get_if<std::vector<std::string>>(&read))
        return std::move(*messages);
    const advice::AdviceSettings& settings = request.settings;
    advice::JobReadings readings = advice::ReadingsOfJob(job.sheet, advice::TrialUnits(settings));
    // A stored table's trial runs are rebuilt, not measured on this rotor today.
    readings.ownTrialRuns = !OnStoredTable(request);
    const advice::ComplexVector weights =
        advice::WeightsOnRotor(request.fitted, outcome, jobAdvice, settings);
    JudgedCheckRun judged;
    judged.measured = std::get<advice::ComplexVector>(read);
    judged.advice = advice::AdviseCheckRun(readings, weights, judged.measured, request.rotor,
                                           settings.trialGrams.has_value(), settings.accuracy,
                                           settings.repeatability);
    judged.runOne = readings.runOne;
    judged.predicted =
        advice::PredictedCheckRun(readings.runOne, advice::TableOf(readings), weights);
    // Found from the same inputs as `weights`, so the piece lists and the vector advice describe
    // one state of the rotor.
    const std::vector<advice::RotorPiece> on =
        advice::PiecesOnRotor(request.fitted, outcome, jobAdvice, settings);
    // Without weights to add, trimPieces stays empty, which differs from a list with no changes.
    if (judged.advice.trim.add)
        judged.trimPieces = advice::TrimPieces(on, judged.advice.trim, readings.runOne, settings);
    judged.moves =
        advice::MovesFor(judged.advice.diagnosis.named, on, readings.trialMass, settings);
    return judged;
}

} // namespace rotekar::job
