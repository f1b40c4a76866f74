#include "job_advice.h"

namespace rotekar::advice {

std::optional<JobAdvice> AdviseJob(const BalancingJob& job, const JobOutcome& outcome,
                                   const AdviceSettings& settings) {
    if (outcome.status == JobStatus::Refused)
        return std::nullopt;

    JobAdvice advice;
    advice.settings = settings;
    const bool tableComplete = outcome.status != JobStatus::Overflow;
    advice.trialRuns =
        JudgeTrialRuns(job.ReadingSheet, tableComplete ? &job.InfluenceTable : nullptr);
    if (!tableComplete)
        return advice;

    advice.separation = JudgeSeparation(job.InfluenceTable, job.ReadingSheet, settings.accuracy);
    if (outcome.status == JobStatus::ZeroDeterminant) {
        // The job's own determinant is exactly zero; rounding in the singular values must
        // not make the table look merely ill-conditioned.
        advice.separation->conditionNumber.reset();
        advice.separation->firstOrderBound.reset();
        advice.separation->singularityNotExcluded = true;
        advice.singular = ExplainSingularTable(job.InfluenceTable, *advice.separation);
        return advice;
    }

    advice.uncertainty = SampleUncertainty(job, settings.accuracy);
    advice.weights = FitWeights(outcome.result, settings);
    advice.residual =
        PredictResidual(job.InfluenceTable, job.ReadingSheet, *advice.weights, settings);
    return advice;
}

} // namespace rotekar::advice
