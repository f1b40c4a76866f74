// A job run once for every front end: the correction calculated (on the 24 readings, or on a
// stored table), the advice worked out where it is asked for, and the check run judged.
// A front end reads its input into a JobRequest and words the JobRun; it computes nothing.
#pragma once

#include <optional>

#include "balancing_job.h"
#include "decimal_number.h"
#include "general_advice.h"
#include "general_check.h"
#include "general_job.h"
#include "job/check_run_judge.h"
#include "job/job_request.h"
#include "job_advice.h"

namespace rotekar::job {

struct JobRun {
    DecimalSymbol decimalSymbol; // the request's, else the front end's
    // The calculator as the calculation left it: its sheet and influence table (on a stored
    // table, the trial runs rebuilt from it).
    BalancingJob job;
    JobOutcome outcome;
    // With the advice asked for (AdviceAsked) and an outcome that gives it.
    std::optional<advice::JobAdvice> advice;
    // With a check run, results and advice: the judged run or its refused readings' messages.
    std::optional<CheckRunOutcome> check;
    // A job of any size, solved on its own: the calculator and `outcome` stay as they were.
    std::optional<advice::GeneralOutcome> general;
    // Its advice, when asked for (GeneralAdviceAsked).
    std::optional<advice::GeneralAdvice> generalAdvice;
    // With a check run and results: the check run judged.
    std::optional<advice::GeneralCheck> generalCheck;
};

// `calculator`: the calculator whose influence table the 24 readings update, kept by the
// front end from job to job as the window keeps its one job (an entry without direction
// keeps its angle). A job on a stored table has a calculator of its own and leaves this one
// as it was. `runSymbol` stands where the request names no decimal symbol.
JobRun RunJob(const JobRequest& request, const DecimalSymbol& runSymbol, BalancingJob& calculator);

// The weights on the rotor at a job of any size's check run: the request's "fitted" pieces,
// else the advised ones (AdvisedGeneralWeights); complex grams.
Eigen::VectorXcd GeneralWeightsOnRotor(const JobRequest& request,
                                       const advice::GeneralOutcome& outcome);

// A job on a calculator of its own.
JobRun RunJob(const JobRequest& request, const DecimalSymbol& runSymbol);

} // namespace rotekar::job
