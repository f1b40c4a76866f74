#include "job/run_job.h"

#include "job/request_rules.h"
#include "job/stored_table_job.h"

namespace rotekar::job {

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
                request.general->job, *run.general,
                advice::AdvisedGeneralWeights(*run.general, request.settings),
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
