#include "job_advice.h"

namespace rotekar::advice {

std::optional<JobAdvice> AdviseJob(const BalancingJob& job, const JobOutcome& outcome,
                                   const AdviceSettings& settings) {
    if (outcome.status == JobStatus::Refused)
        return std::nullopt;

    JobAdvice advice;
    advice.settings = settings;
    const bool tableComplete = outcome.status != JobStatus::Overflow;
    advice.trialRuns = JudgeTrialRuns(job.sheet, tableComplete ? &job.influence : nullptr);
    if (!tableComplete)
        return advice;

    advice.separation = JudgeSeparation(job.influence, job.sheet, settings.accuracy);
    if (outcome.status == JobStatus::ZeroDeterminant) {
        // The job's own determinant is exactly zero; rounding in the singular values must
        // not make the table look merely ill-conditioned.
        advice.separation->conditionNumber.reset();
        advice.separation->firstOrderBound.reset();
        advice.separation->singularityNotExcluded = true;
        advice.singular = ExplainSingularTable(job.influence, *advice.separation);
        return advice;
    }

    advice.uncertainty = SampleUncertainty(job, settings.accuracy);
    advice.weights = FitWeights(outcome.result, settings);
    advice.residual = PredictResidual(job.influence, job.sheet, *advice.weights, settings);
    return advice;
}

} // namespace rotekar::advice
