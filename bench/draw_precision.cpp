// How precise the figures from draws are on the example job (docs/examples/job.json): every
// percentile the advice and the check run report, with the program's own draws and seed,
// against a reference from 1,000,000 draws, and its Monte Carlo standard error, the standard
// deviation of the figure over 100 other seeds with the program's number of draws.
//
// Usage: rotekar-draw-precision [reference draws, default 1000000] [seeds, default 100]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "balancing_job.h"
#include "check_advice.h"
#include "job_advice.h"
#include "texts.h"
#include "uncertainty.h"

namespace {

using namespace rotekar;
using namespace rotekar::advice;

struct Job {
    BalancingJob job;
    JobOutcome outcome;
    AdviceSettings settings;
    JobReadings readings;
    ComplexVector fitted;
    ComplexVector check;
    RotorData rotor;
    Diagnosis diagnosis;
    Trim trim;
};

Job ExampleJob() {
    Job j;
    ReadingTexts texts;
    for (int position = 0; position < ReadingCount; ++position)
        texts[position] = std::string(DefaultReadingTexts[position]);
    j.outcome = j.job.Calculate(texts, ",");
    j.settings.trialGrams = std::array<double, PlaneCount>{20.0, 20.0, 20.0};
    j.settings.positions = 8;
    j.settings.weightStep = 0.5;
    j.readings = ReadingsOfJob(j.job.sheet, TrialUnits(j.settings));
    j.fitted = AdvisedWeights(j.outcome, AdviseJob(j.job, j.outcome, j.settings), j.settings);
    j.check = ComplexVector(ReadingVector(1.1, 40.0), ReadingVector(0.9, 200.0),
                            ReadingVector(0.5, 300.0));
    j.rotor.massKg = 500.0;
    j.rotor.speedRpm = 1500.0;
    j.rotor.gradeMmPerS = 6.3;
    j.rotor.radiusMm = {450.0, 450.0, 450.0};
    j.diagnosis = Diagnose(j.readings, j.fitted, j.check, j.settings.accuracy);
    j.trim = PlanTrim(j.readings, j.fitted, j.check, j.diagnosis);
    return j;
}

// A set of figures from one sampling: (name, value) in a fixed order.
using Figures = std::vector<std::pair<std::string, double>>;
using Sampling = std::function<Figures(std::uint64_t seed, int draws)>;

Figures Spread(const Job& j, std::uint64_t seed, int draws) {
    const Uncertainty u = SampleUncertainty(j.job, j.settings, seed, draws);
    Figures f;
    for (int k = 0; k < PlaneCount; ++k) {
        const std::string plane = "plane " + std::to_string(k + 1) + " ";
        const double grams = MassPerPercent(j.settings, k);
        f.emplace_back("spread " + plane + "M p5, g", *u.planes[k].massLow * grams);
        f.emplace_back("spread " + plane + "M p95, g", *u.planes[k].massHigh * grams);
        f.emplace_back("spread " + plane + "stated precision, g",
                       *u.planes[k].massPrecision * grams);
        f.emplace_back("spread " + plane + "F from, deg", u.planes[k].angle->from);
        f.emplace_back("spread " + plane + "F to, deg", u.planes[k].angle->to);
    }
    return f;
}

Figures Tolerance(const Job& j, std::uint64_t seed, int draws) {
    const ToleranceCheck t =
        JudgeTolerance(j.readings, j.check, j.rotor, j.settings.accuracy, seed, draws);
    Figures f;
    for (int k = 0; k < PlaneCount; ++k) {
        const std::string plane = "plane " + std::to_string(k + 1) + " ";
        const PlaneTolerance& p = t.planes[k];
        f.emplace_back("tolerance " + plane + "p5, g·mm", p.residualLowGmm);
        f.emplace_back("tolerance " + plane + "p95, g·mm", p.residualHighGmm);
        // As the text prints the range: whole percent of the plane's share.
        f.emplace_back("tolerance " + plane + "p5, % of share",
                       PercentOfShare(p.residualLowGmm, p.permissibleGmm));
        f.emplace_back("tolerance " + plane + "p95, % of share",
                       PercentOfShare(p.residualHighGmm, p.permissibleGmm));
    }
    return f;
}

Figures TrimSpreadFigures(const Job& j, std::uint64_t seed, int draws) {
    const TrimSpread s = SampleTrimSpread(j.readings, j.fitted, j.check, j.diagnosis, j.trim,
                                          j.settings.accuracy, seed, draws);
    Figures f{{"trim residual median, %", s.percentMedian}, {"trim residual p90, %", s.percentP90}};
    for (int d = 0; d < PlaneCount; ++d)
        f.emplace_back("trim plane " + std::to_string(d + 1) + " amplitude p90", s.amplitudeP90[d]);
    return f;
}

void Report(const char* what, const Sampling& sample, std::uint64_t seed, int draws,
            int referenceDraws, int seeds) {
    const Figures program = sample(seed, draws);
    const Figures reference = sample(seed + 1000003, referenceDraws);
    std::vector<double> sum(program.size()), sumSquares(program.size());
    for (int s = 1; s <= seeds; ++s) {
        const Figures other = sample(seed + static_cast<std::uint64_t>(s), draws);
        for (std::size_t i = 0; i < other.size(); ++i) {
            sum[i] += other[i].second;
            sumSquares[i] += other[i].second * other[i].second;
        }
    }
    std::printf("\n%s: %d draws (seed %llu) against %d draws; standard error over %d seeds\n", what,
                draws, static_cast<unsigned long long>(seed), referenceDraws, seeds);
    std::printf("| figure | program | reference | difference | standard error |\n");
    std::printf("|---|---|---|---|---|\n");
    for (std::size_t i = 0; i < program.size(); ++i) {
        const double mean = sum[i] / seeds;
        const double error =
            std::sqrt(std::max(0.0, sumSquares[i] / seeds - mean * mean) * seeds / (seeds - 1));
        std::printf("| %s | %.4f | %.4f | %+.4f | %.4f |\n", program[i].first.c_str(),
                    program[i].second, reference[i].second, program[i].second - reference[i].second,
                    error);
    }
}

} // namespace

int main(int argc, char** argv) {
    const int referenceDraws = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int seeds = argc > 2 ? std::atoi(argv[2]) : 100;
    if (referenceDraws < 1 || seeds < 2) {
        std::fprintf(stderr,
                     "usage: rotekar-draw-precision [reference draws] [seeds, at least 2]\n");
        return 64;
    }
    const Job j = ExampleJob();
    if (j.outcome.status != JobStatus::Results) {
        std::fprintf(stderr, "the example job gave no results\n");
        return 1;
    }
    Report(
        "The spread", [&](std::uint64_t s, int n) { return Spread(j, s, n); }, UncertaintySeed,
        DrawCount, referenceDraws, seeds);
    Report(
        "The tolerance", [&](std::uint64_t s, int n) { return Tolerance(j, s, n); }, ToleranceSeed,
        ToleranceDraws, referenceDraws, seeds);
    Report(
        "The trim spread", [&](std::uint64_t s, int n) { return TrimSpreadFigures(j, s, n); },
        TrimSpreadSeed, TrimSpreadDraws, referenceDraws, seeds);
    return 0;
}
