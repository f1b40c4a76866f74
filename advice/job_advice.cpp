/*
 * Gathers the advice on a calculated job, going as far as the outcome's status allows. An overflow
 * ends it after the trial runs, a zero determinant after the separation and its explanation;
 * otherwise the bound, the weights and the residual follow, each step using earlier ones.
 */
#include "job_advice.h"

#include <algorithm>

#include "weight_rounding.h"

namespace rotekar::advice {

namespace {

// A weak run only triggers the advice; the run named is the one with the largest shift, which may
// be another.
std::optional<int> RunToRedo(const std::array<TrialResponse, PlaneCount>& runs,
                             const CorrectionBound& bound) {
    const bool anyWeak =
        std::any_of(runs.begin(), runs.end(), [](const TrialResponse& r) { return r.weak; });
    if (!anyWeak && bound.holds)
        return std::nullopt;
    const auto largest = std::max_element(bound.runShift.begin(), bound.runShift.end());
    // Index 0 is run 2, so a largest shift at index 1 names run 3.
    return static_cast<int>(largest - bound.runShift.begin()) + 2;
}

} // namespace

std::optional<JobAdvice> AdviseJob(const BalancingJob& job, const JobOutcome& outcome,
                                   const AdviceSettings& settings) {
    if (outcome.status == JobStatus::Refused)
        return std::nullopt;

    JobAdvice advice;
    advice.settings = settings;
    const double readingError = ReadingRelativeError(CombinedAccuracy(settings));
    const bool tableComplete = outcome.status != JobStatus::Overflow;
    // The null pointer keeps a possibly incomplete table out of the judgement.
    advice.trialRuns =
        JudgeTrialRuns(job.sheet, tableComplete ? &job.influence : nullptr, readingError);
    if (!tableComplete)
        return advice;

    advice.separation = JudgeSeparation(job.influence);
    if (outcome.status == JobStatus::ZeroDeterminant) {
        advice.singular = ExplainSingularTable(job.influence, *advice.separation);
        if (!advice.singular->outOfRange) {
            // The table is singular: rounding in the singular values must not make it look
            // merely ill-conditioned.
            advice.separation->conditionNumber.reset();
            advice.separation->componentwiseCondition.reset();
        }
        return advice;
    }

    advice.bound = BoundCorrection(job.sheet, readingError);
    advice.redoRun = RunToRedo(advice.trialRuns, *advice.bound);
    advice.uncertainty = SampleUncertainty(job, settings);
    advice.weights = FitWeights(outcome.result, settings);
    // Rounding has to precede the prediction below, so that the residual belongs to the weights as
    // rounded.
    if (settings.weightStep)
        RoundJointly(*advice.weights, job.influence, job.sheet, settings);
    advice.residual = PredictResidual(job.influence, job.sheet, *advice.weights, settings);
    return advice;
}

} // namespace rotekar::advice
