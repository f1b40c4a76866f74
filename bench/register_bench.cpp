// The machine register at the size of years of work: 10,000 jobs of 500 machines, each job
// with four runs of three readings, its correction, a decision and an influence table. How
// long opening it and listing its machines takes (the job window's first page), listing a
// machine's jobs, reading one job, and writing one reading (committed to the disk).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "register/jobs.h"
#include "register/machines.h"
#include "register/register_file.h"
#include "register/results.h"
#include "register/sqlite_calls.h"

namespace {

using namespace rotekar::reg;

constexpr int Machines = 500;
constexpr int JobsEach = 20;

template <class T> T Need(Outcome<T> outcome) {
    if (const auto* error = std::get_if<RegisterError>(&outcome)) {
        std::fprintf(stderr, "register-bench: %s\n", error->message.c_str());
        std::exit(1);
    }
    return std::move(std::get<T>(outcome));
}

struct Fixture {
    std::filesystem::path folder;
    std::string path;
    std::int64_t someMachine = 0;
    std::int64_t someJob = 0;

    Fixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "register-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::exit(1);
        folder = pattern;
        path = (folder / "register.sqlite").string();
        Register reg = Need(OpenRegister(path));
        // One transaction for the filling: a register grows by one job at a time in use, and
        // its size, not its history, is what the benchmarks read.
        Transaction filling(reg.Handle());
        for (int m = 0; m < Machines; ++m) {
            MachineRecord machine;
            machine.name = "Дымосос ДН-" + std::to_string(m);
            machine.place = "Котельная № " + std::to_string(m % 17);
            machine.rotorMassKg = 500;
            machine.speedRpm = 1500;
            machine.gradeMmPerS = 6.3;
            machine.planes = {{1, 450.0, 8}, {2, 450.0, 8}, {3, 450.0, 8}};
            machine.sensors = {"1", "2", "3"};
            const std::int64_t id = Need(AddMachine(reg, machine));
            for (int j = 0; j < JobsEach; ++j) {
                const std::int64_t job =
                    Need(AddJob(reg, {0, id, "16.12.2026", "И. П. Сидоров", "", JobState::Open}));
                for (int r = 1; r <= 4; ++r) {
                    RunRecord run{r, r == 1 ? RunKind::Reference : RunKind::Trial, {}};
                    if (r > 1)
                        run.weights.push_back({r - 1, 20.0, 0.0, 0, false});
                    Need(AddRun(reg, job, run));
                    for (int s = 1; s <= 3; ++s)
                        Need(WriteReading(reg, job, r, s, 1, "7,2", "238"));
                }
                Need(AddCorrections(reg, job,
                                    {{1, 1, 9.3, MassUnit::Gram, 53.4},
                                     {1, 2, 25.3, MassUnit::Gram, 183.8},
                                     {1, 3, 26.5, MassUnit::Gram, 23.2}}));
                Need(AddDecision(reg, job, {5, "within", "finished", "16.12.2026"}));
                InfluenceTableRecord table{MassUnit::Gram, {20, 20, 20}, {}, "16.12.2026"};
                for (int d = 1; d <= 3; ++d)
                    for (int k = 1; k <= 3; ++k)
                        table.entries.push_back({d, k, 0.5, 80.0});
                Need(AddInfluenceTable(reg, job, table));
                someJob = job;
            }
            someMachine = id;
        }
        if (filling.Commit())
            std::exit(1);
    }
    ~Fixture() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

Fixture& Filled() {
    static Fixture fixture;
    return fixture;
}

// What the job window does first: open the register (its checks and the version) and list
// the machines with their numbers of jobs.
void BM_OpenAndListMachines(benchmark::State& state) {
    const std::string& path = Filled().path;
    for (auto _ : state) {
        Register reg = Need(OpenRegister(path));
        const auto machines = Need(ListMachines(reg));
        if (machines.size() != Machines)
            state.SkipWithError("a machine is missing");
        benchmark::DoNotOptimize(machines.data());
    }
}
BENCHMARK(BM_OpenAndListMachines)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ListJobsOfMachine(benchmark::State& state) {
    Register reg = Need(OpenRegister(Filled().path));
    for (auto _ : state) {
        const auto jobs = Need(ListJobs(reg, Filled().someMachine));
        benchmark::DoNotOptimize(jobs.data());
    }
}
BENCHMARK(BM_ListJobsOfMachine)->Unit(benchmark::kMicrosecond);

void BM_ReadJob(benchmark::State& state) {
    Register reg = Need(OpenRegister(Filled().path));
    for (auto _ : state) {
        const auto job = Need(ReadJob(reg, Filled().someJob));
        benchmark::DoNotOptimize(job.readings.data());
    }
}
BENCHMARK(BM_ReadJob)->Unit(benchmark::kMicrosecond);

// One typed reading, in its own transaction, on the disk when it returns.
void BM_WriteReading(benchmark::State& state) {
    Register reg = Need(OpenRegister(Filled().path));
    int sensor = 4;
    for (auto _ : state)
        Need(WriteReading(reg, Filled().someJob, 1, sensor++, 1, "7,2", "238"));
}
BENCHMARK(BM_WriteReading)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
