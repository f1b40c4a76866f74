// The cost of a judged line's computation, and of its draws beside the straightforward way of
// making them, in one run:
//   the spread's 10,000 draws in blocks        against them one at a time (std::polar, Cramer
//                                              on std::complex, std::abs and std::arg);
//   a perturbed table solved by the adjugate    against Eigen's Jacobi SVD;
//   10,000 draws sorted by radix                against std::sort.
// The job is docs/examples/job.json: the default sheet, 20 g trial weights, 8 positions, 0.5 g
// steps, the check run 1,1/40 0,9/200 0,5/300 and the rotor 500 kg, 1500 rpm, G 6,3, 450 mm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "balancing_job.h"
#include "check_advice.h"
#include "job_advice.h"
#include "spread_peer.h"
#include "spread_statistics.h"
#include "texts.h"
#include "uncertainty.h"
#include "unit_influence.h"

namespace {

using namespace rotekar;
using namespace rotekar::advice;

struct ExampleJob {
    BalancingJob job;
    JobOutcome outcome;
    AdviceSettings settings;
    ComplexVector check;
    RotorData rotor;
};

ExampleJob MakeExampleJob() {
    ExampleJob e;
    ReadingTexts texts;
    for (int position = 0; position < ReadingCount; ++position)
        texts[position] = std::string(DefaultReadingTexts[position]);
    e.outcome = e.job.Calculate(texts, ",");
    e.settings.trialGrams = std::array<double, PlaneCount>{20.0, 20.0, 20.0};
    e.settings.positions = 8;
    e.settings.weightStep = 0.5;
    e.check = ComplexVector(ReadingVector(1.1, 40.0), ReadingVector(0.9, 200.0),
                            ReadingVector(0.5, 300.0));
    e.rotor.massKg = 500.0;
    e.rotor.speedRpm = 1500.0;
    e.rotor.gradeMmPerS = 6.3;
    e.rotor.radiusMm = {450.0, 450.0, 450.0};
    return e;
}

// What a judged line of rotekar-calc --jsonl computes (without reading and writing): the
// advice with its spread, then the check run's tolerance, diagnosis, trim and trim spread.
void BM_JudgedLine(benchmark::State& state) {
    const ExampleJob e = MakeExampleJob();
    if (e.outcome.status != JobStatus::Results) {
        state.SkipWithError("the default sheet gave no results");
        return;
    }
    for (auto _ : state) {
        const std::optional<JobAdvice> advice = AdviseJob(e.job, e.outcome, e.settings);
        const JobReadings readings = ReadingsOfJob(e.job.sheet, TrialUnits(e.settings));
        const ComplexVector fitted = AdvisedWeights(e.outcome, advice, e.settings);
        benchmark::DoNotOptimize(AdviseCheckRun(readings, fitted, e.check, e.rotor, true,
                                                e.settings.accuracy, e.settings.repeatability));
    }
}
BENCHMARK(BM_JudgedLine)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_SpreadInBlocks(benchmark::State& state) {
    const ExampleJob e = MakeExampleJob();
    for (auto _ : state)
        benchmark::DoNotOptimize(SampleUncertainty(e.job, e.settings));
}
BENCHMARK(BM_SpreadInBlocks)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_SpreadDrawByDraw(benchmark::State& state) {
    const ExampleJob e = MakeExampleJob();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::SpreadDrawByDraw(e.job, e.settings, DrawCount));
}
BENCHMARK(BM_SpreadDrawByDraw)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Tables of the tolerance's kind: the job's per-gram table with every reading off by 5 %, 5°.
std::vector<ComplexMatrix> PerturbedTables(int count) {
    const ExampleJob e = MakeExampleJob();
    const JobReadings readings = ReadingsOfJob(e.job.sheet, TrialUnits(e.settings));
    std::mt19937_64 generator(ToleranceSeed);
    std::vector<ComplexMatrix> tables;
    for (int i = 0; i < count; ++i)
        tables.push_back(TableOf(PerturbReadings(readings, Accuracy{}, generator)));
    return tables;
}

void BM_SolveBySvd(benchmark::State& state) {
    const std::vector<ComplexMatrix> tables = PerturbedTables(256);
    const ComplexVector check = MakeExampleJob().check;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(SolveWeights(tables[i++ % tables.size()], check));
}
BENCHMARK(BM_SolveBySvd)->Unit(benchmark::kNanosecond);

void BM_SolveByAdjugate(benchmark::State& state) {
    const std::vector<ComplexMatrix> tables = PerturbedTables(256);
    const ComplexVector check = MakeExampleJob().check;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(SolveWeightsQuickly(tables[i++ % tables.size()], check));
}
BENCHMARK(BM_SolveByAdjugate)->Unit(benchmark::kNanosecond);

// Masses of the spread's kind: 10,000 numbers between 30 and 70.
std::vector<double> DrawnMasses() {
    std::mt19937_64 generator(UncertaintySeed);
    std::vector<double> masses(DrawCount);
    for (double& m : masses)
        m = 50.0 + 20.0 * SymmetricDraw(generator);
    return masses;
}

void BM_SortStd(benchmark::State& state) {
    const std::vector<double> masses = DrawnMasses();
    std::vector<double> sample;
    for (auto _ : state) {
        sample = masses;
        std::sort(sample.begin(), sample.end());
        benchmark::DoNotOptimize(sample.data());
    }
}
BENCHMARK(BM_SortStd)->Unit(benchmark::kMicrosecond);

void BM_SortAscending(benchmark::State& state) {
    const std::vector<double> masses = DrawnMasses();
    std::vector<double> sample;
    for (auto _ : state) {
        sample = masses;
        SortAscending(sample);
        benchmark::DoNotOptimize(sample.data());
    }
}
BENCHMARK(BM_SortAscending)->Unit(benchmark::kMicrosecond);

} // namespace
