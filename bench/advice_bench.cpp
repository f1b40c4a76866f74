// The cost of the advice on one sheet: everything rotekar-calc --advice adds to a
// calculation, the draws through the job's own correction solver included. One sheet's
// advice should stay under 10 ms of CPU, so that a batch of recorded jobs stays practical.
#include <benchmark/benchmark.h>

#include <string>

#include "balancing_job.h"
#include "job_advice.h"
#include "texts.h"

namespace {

using namespace rotekar;

BalancingJob CalculatedDefaultJob(JobOutcome& outcome) {
    ReadingTexts texts;
    for (int position = 0; position < ReadingCount; ++position)
        texts[position] = std::string(DefaultReadingTexts[position]);
    BalancingJob job;
    outcome = job.Calculate(texts, ",");
    return job;
}

// The whole advice: trial response, separation (Eigen's SVD), the bound, the seeded spread,
// weights split onto 8 positions and rounded together, the residual.
void BM_AdviceDefaultSheet(benchmark::State& state) {
    JobOutcome outcome;
    const BalancingJob job = CalculatedDefaultJob(outcome);
    if (outcome.status != JobStatus::Results) {
        state.SkipWithError("the default sheet gave no results");
        return;
    }
    advice::AdviceSettings settings;
    settings.trialGrams = std::array<double, PlaneCount>{20.0, 20.0, 20.0};
    settings.positions = 8;
    settings.weightStep = 0.5;
    for (auto _ : state)
        benchmark::DoNotOptimize(advice::AdviseJob(job, outcome, settings));
}
BENCHMARK(BM_AdviceDefaultSheet)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The advice without its spread: what the sampling costs is the difference.
void BM_AdviceWithoutSpread(benchmark::State& state) {
    JobOutcome outcome;
    const BalancingJob job = CalculatedDefaultJob(outcome);
    const double readingError = advice::ReadingRelativeError(advice::Accuracy{});
    for (auto _ : state) {
        benchmark::DoNotOptimize(advice::JudgeTrialRuns(job.sheet, &job.influence, readingError));
        benchmark::DoNotOptimize(advice::JudgeSeparation(job.influence));
        benchmark::DoNotOptimize(advice::BoundCorrection(job.sheet, readingError));
    }
}
BENCHMARK(BM_AdviceWithoutSpread)->Unit(benchmark::kMicrosecond);

} // namespace
