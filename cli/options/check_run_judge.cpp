/*
 * Turns a check run's six texts into vibrations and has the advice library judge them against the
 * job's own readings. Refused texts end the work before anything is computed, so the caller gets
 * either messages or a complete judgement.
 */
#include "options/check_run_judge.h"

#include "check_run.h"
#include "job_readings.h"

namespace rotekar::cli {

std::variant<JudgedCheckRun, std::vector<std::string>>
JudgeCheckRun(const CheckRunJob& in, std::string_view decimalSymbol) {
    auto read = ReadRunTexts(in.checkRun, decimalSymbol, "контрольный пуск");
    if (auto* messages = std::get_if<std::vector<std::string>>(&read))
        return std::move(*messages);
    advice::JobReadings readings =
        advice::ReadingsOfJob(in.job.sheet, advice::TrialUnits(in.settings));
    // A stored table's trial runs are rebuilt, not measured on this rotor today.
    readings.ownTrialRuns = in.ownTrialRuns;
    // The same weights feed both the advice and the prediction below, so the two describe one
    // state of the rotor.
    const advice::ComplexVector weights =
        advice::WeightsOnRotor(in.fitted, in.outcome, in.advice, in.settings);
    JudgedCheckRun judged;
    judged.measured = std::get<advice::ComplexVector>(read);
    judged.advice =
        advice::AdviseCheckRun(readings, weights, judged.measured, in.rotor,
                               in.settings.trialGrams.has_value(), in.settings.accuracy);
    judged.runOne = readings.runOne;
    judged.predicted =
        advice::PredictedCheckRun(readings.runOne, advice::TableOf(readings), weights);
    return judged;
}

} // namespace rotekar::cli
