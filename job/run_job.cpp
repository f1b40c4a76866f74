/*
 * Takes a request down one of two separate paths. A job of any size is solved, advised and judged,
 * and returns early; a three-plane job is calculated on its stored table or its 24 readings, then
 * advised, then judged. Each stage reads what the earlier ones left in the JobRun, so their order
 * is fixed. The caller's calculator is the one state that outlives a run, and only the readings
 * path touches it.
 */
#include "job/run_job.h"

#include <complex>

#include "job/request_rules.h"
#include "job/stored_table_job.h"
#include "polar.h"

namespace rotekar::job {

Eigen::VectorXcd GeneralWeightsOnRotor(const JobRequest& request,
                                       const advice::GeneralOutcome& outcome) {
    if (!request.fitted)
        return advice::AdvisedGeneralWeights(outcome, request.settings, request.general->places);
    Eigen::VectorXcd w = Eigen::VectorXcd::Zero(outcome.correction.size());
    // Planes count from 1 and the vector from 0, and an angle enters negated: 2 g at 90° in plane
    // 1 adds polar(2, -π/2) = -2i to w(0). Pieces in one plane add up as vectors; a plane without
    // pieces stays 0.
    for (const FittedPiece& piece : *request.fitted)
        w(piece.plane - 1) += std::polar(piece.grams, -piece.angleDegrees / DegreesPerRadian);
    return w;
}

JobRun RunJob(const JobRequest& request, const DecimalSymbol& runSymbol, BalancingJob& calculator) {
    JobRun run;
    run.decimalSymbol = request.decimalSymbol.value_or(runSymbol);
    if (request.general) {
        run.general = advice::SolveGeneralJob(request.general->job);
        if (GeneralAdviceAsked(request))
            run.generalAdvice =
                advice::AdviseGeneralJob(request.general->job, *run.general, request.settings);
        if (request.general->checkRun && run.general->status == advice::GeneralStatus::Results)
            run.generalCheck = advice::JudgeGeneralCheckRun(
                request.general->job, *run.general, GeneralWeightsOnRotor(request, *run.general),
                *request.general->checkRun, request.general->rotor, request.settings);
        return run;
    }
    if (OnStoredTable(request)) {
        StoredTableJob stored =
            CalculateOnStoredTable(*request.runOne, *request.storedTable, run.decimalSymbol);
        run.job = std::move(stored.job);
        run.outcome = std::move(stored.outcome);
    } else {
        run.outcome = calculator.Calculate(request.readings, run.decimalSymbol);
        // Copied after Calculate, so that the advice and the check run see the sheet and table
        // this calculation left.
        run.job = calculator;
    }
    if (!AdviceAsked(request))
        return run;
    run.advice = advice::AdviseJob(run.job, run.outcome, request.settings);
    // The one place that says so: a stored table's trial runs were not measured today.
    if (run.advice && OnStoredTable(request))
        run.advice->trialRunsMeasured = false;
    if (request.checkRun && run.advice && run.outcome.status == JobStatus::Results)
        run.check = JudgeCheckRun(run.job, run.outcome, run.advice, request, run.decimalSymbol);
    return run;
}

JobRun RunJob(const JobRequest& request, const DecimalSymbol& runSymbol) {
    BalancingJob calculator;
    return RunJob(request, runSymbol, calculator);
}

} // namespace rotekar::job
