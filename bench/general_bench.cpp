// The cost of a job of any size, per line of rotekar-calc --jsonl: the least squares alone,
// with the advice (10000 copies for the spread) and with a check run judged against a rotor's
// tolerance (20000 copies more, and 500 for the trim's spread), at 1 × 1, 2 × 4, 4 × 8 and
// 8 × 16 (planes × readings), one trial run a plane.
#include <benchmark/benchmark.h>

#include <complex>
#include <random>

#include "general_advice.h"
#include "general_check.h"
#include "general_job.h"

namespace {

using namespace rotekar::advice;

struct BenchJob {
    GeneralJob job;
    Eigen::VectorXcd check;
    GeneralRotor rotor;
};

// Readings made from a random table and unbalance with 2 % of noise, seeded.
BenchJob MakeJob(int planes, int readings) {
    std::mt19937_64 g(static_cast<std::uint64_t>(planes * 100 + readings));
    std::uniform_real_distribution<double> amplitude(0.02, 0.3), angle(0.0, 6.283185307179586),
        noise(-0.02, 0.02);
    Eigen::MatrixXcd table(readings, planes);
    for (int i = 0; i < readings; ++i)
        for (int k = 0; k < planes; ++k)
            table(i, k) = std::polar(amplitude(g) * (i % planes == k ? 3.0 : 1.0), angle(g));
    Eigen::VectorXcd unbalance(planes);
    for (int k = 0; k < planes; ++k)
        unbalance(k) = std::polar(20.0 + 100.0 * amplitude(g), angle(g));
    const auto read = [&](const Eigen::VectorXcd& w) {
        Eigen::VectorXcd v = table * w;
        for (Eigen::Index i = 0; i < v.size(); ++i)
            v(i) *= (1.0 + noise(g)) * std::polar(1.0, noise(g));
        return v;
    };
    BenchJob b;
    b.job.planes = planes;
    b.job.runs.push_back({read(unbalance), {}});
    for (int k = 0; k < planes; ++k) {
        Eigen::VectorXcd w = unbalance;
        w(k) += 20.0;
        b.job.runs.push_back({read(w), {{k, 20.0, 0.0}}});
    }
    b.check = read(0.05 * unbalance);
    b.rotor = {100.0, 1500.0, 2.5, std::vector<double>(static_cast<std::size_t>(planes), 100.0),
               std::nullopt};
    return b;
}

void BM_GeneralSolve(benchmark::State& state) {
    const BenchJob b = MakeJob(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(SolveGeneralJob(b.job));
}

void BM_GeneralAdvice(benchmark::State& state) {
    const BenchJob b = MakeJob(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const AdviceSettings settings;
    for (auto _ : state) {
        const GeneralOutcome outcome = SolveGeneralJob(b.job);
        benchmark::DoNotOptimize(AdviseGeneralJob(b.job, outcome, settings));
    }
}

void BM_GeneralCheckRun(benchmark::State& state) {
    const BenchJob b = MakeJob(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const AdviceSettings settings;
    for (auto _ : state) {
        const GeneralOutcome outcome = SolveGeneralJob(b.job);
        benchmark::DoNotOptimize(AdviseGeneralJob(b.job, outcome, settings));
        benchmark::DoNotOptimize(
            JudgeGeneralCheckRun(b.job, outcome, outcome.correction, b.check, b.rotor, settings));
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({1, 1})->Args({2, 4})->Args({4, 8})->Args({8, 16});
}

BENCHMARK(BM_GeneralSolve)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeneralAdvice)->Apply(Sizes)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_GeneralCheckRun)->Apply(Sizes)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
