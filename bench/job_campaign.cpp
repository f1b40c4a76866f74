// Simulated rotors taken through a whole balancing job: four runs, the correction, the check
// run, the tolerance verdict, the diagnosis and one trim, with every reading off by up to the
// reading accuracy. The truth is known, so every figure is checked against it.
//
// A job: a trial-run table T = U·diag(1, κ^−t, 1/κ)·Vᴴ with U, V random unitary, κ log-uniform
// in 2-50 and t uniform in 0-1; a rotor of 1000 kg at 3000 rpm, grade G 2.5 (U_per 7957 g·mm,
// a third per plane), weights at 300 mm; each plane's initial unbalance 3-10 times its
// allowance at a uniform angle; trial weights 1-3 times the mean initial unbalance in grams.
// Readings: amplitude times 1 + a, phase turned by b, a and b uniform within the accuracy.
// The correction is fitted exactly as calculated (no splitting, no rounding).
//
// Usage: rotekar-job-campaign [jobs per accuracy, default 1000] [seed, default 19] [misses]
// With "misses", every job whose mistake went unnamed is listed on standard error: the
// separation δ of the mistake made (diagnosis.h), χ² of correct placement and of the mistake.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <Eigen/QR>

#include "diagnosis.h"
#include "iso_tolerance.h"
#include "job_readings.h"
#include "polar.h"
#include "residual_unbalance.h"
#include "spread_statistics.h"
#include "trim.h"
#include "trim_spread.h"

namespace {

using namespace rotekar;
using namespace rotekar::advice;

double Unit(std::mt19937_64& g) {
    return static_cast<double>(g() >> 11) * 0x1.0p-53;
}

double Uniform(std::mt19937_64& g, double low, double high) {
    return low + (high - low) * Unit(g);
}

// Box-Muller, so that the jobs do not depend on the standard library's distributions.
double Normal(std::mt19937_64& g) {
    const double u = 1.0 - Unit(g);
    return std::sqrt(-2.0 * std::log(u)) * std::cos(TwoPi * Unit(g));
}

ComplexMatrix RandomUnitary(std::mt19937_64& g) {
    ComplexMatrix a;
    for (int i = 0; i < PlaneCount; ++i)
        for (int j = 0; j < PlaneCount; ++j)
            a(i, j) = Complex(Normal(g), Normal(g));
    return Eigen::HouseholderQR<ComplexMatrix>(a).householderQ() * ComplexMatrix::Identity();
}

struct Rotor {
    RotorData data;
    ComplexMatrix perGram;   // the true table per gram
    ComplexVector unbalance; // grams at the trial radius
    std::array<double, PlaneCount> trialGrams{};
    double condition = 0.0;
};

Rotor MakeRotor(std::mt19937_64& g) {
    Rotor r;
    r.data.massKg = 1000.0;
    r.data.speedRpm = 3000.0;
    r.data.gradeMmPerS = 2.5;
    r.data.radiusMm = {300.0, 300.0, 300.0};
    const std::array<double, PlaneCount> allowance = PlaneAllowances(r.data);
    double mean = 0.0;
    for (int k = 0; k < PlaneCount; ++k) {
        const double gmm = allowance[k] * Uniform(g, 3.0, 10.0);
        r.unbalance(k) = std::polar(gmm / r.data.radiusMm[k], Uniform(g, 0.0, TwoPi));
        mean += std::abs(r.unbalance(k)) / PlaneCount;
    }
    for (int k = 0; k < PlaneCount; ++k)
        r.trialGrams[k] = mean * Uniform(g, 1.0, 3.0);
    r.condition = std::exp(Uniform(g, std::log(2.0), std::log(50.0)));
    const double middle = std::pow(r.condition, -Unit(g));
    Eigen::Vector3cd sigma(1.0, middle, 1.0 / r.condition);
    const ComplexMatrix trialTable =
        RandomUnitary(g) * sigma.asDiagonal() * RandomUnitary(g).adjoint();
    for (int k = 0; k < PlaneCount; ++k)
        r.perGram.col(k) = trialTable.col(k) / r.trialGrams[k];
    return r;
}

enum class Injected { None, Mirrored, WrongPlane, SensorReversed, TrialWeightLeft };
constexpr int InjectedCount = 5;
const char* const InjectedKey[InjectedCount] = {"none", "angles_mirrored", "wrong_plane",
                                                "sensor_reversed", "trial_weight_left"};

struct Outcome {
    bool solved = false;
    double firstPercent = 0.0; // of run 1, ‖V‖ over the three planes
    double trimPercent = 0.0;
    double reusePercent = 0.0;
    bool firstWithin = false, trimWithin = false, reuseWithin = false;
    Verdict verdict = Verdict::Undecided;
    int boundPlanes = 0; // planes with a residual bound, and those whose truth fell outside
    int boundMisses = 0;
    Cause named = Cause::None;
    bool unexplained = false;
    // The mistake made moves the check run by less than the readings can show (δ below
    // SeparationLimit, diagnosis.h): no rule can be held to name it.
    bool beyondTelling = false;
    bool trimWithinPredicted = false; // true residual after the trim ≤ the predicted 90th
};

// Whether the candidate `m` is the mistake the campaign made on `plane`.
bool MadeAs(const Mistake& m, Injected made, int plane) {
    switch (made) {
    case Injected::WrongPlane: {
        const int other = (plane + 1) % PlaneCount;
        return std::min(plane, other) == std::min(m.plane, m.otherPlane) &&
               std::max(plane, other) == std::max(m.plane, m.otherPlane);
    }
    case Injected::SensorReversed:
    case Injected::TrialWeightLeft:
        return m.plane == plane;
    case Injected::Mirrored:
        return true;
    case Injected::None:
        return false;
    }
    return false;
}

bool WithinTolerance(const Rotor& r, const ComplexVector& left) {
    const std::array<double, PlaneCount> allowance = PlaneAllowances(r.data);
    for (int k = 0; k < PlaneCount; ++k) {
        if (std::abs(left(k)) * r.data.radiusMm[k] > allowance[k])
            return false;
    }
    return true;
}

Outcome RunJob(const Rotor& r, const Accuracy& acc, Injected mistake, std::mt19937_64& g,
               bool judge, bool listMisses) {
    Outcome o;
    const ComplexVector runOne = r.perGram * r.unbalance;
    JobReadings job;
    job.runOne = PerturbReadings(runOne, acc, g);
    for (int k = 0; k < PlaneCount; ++k)
        job.trialRuns[k] = PerturbReadings(runOne + r.perGram.col(k) * r.trialGrams[k], acc, g);
    job.trialMass = r.trialGrams;
    job.tableRunOne = job.runOne;
    const int plane = static_cast<int>(g() % PlaneCount);
    if (mistake == Injected::SensorReversed)
        job.runOne(plane) = -job.runOne(plane);

    const std::optional<ComplexVector> fitted = SolveWeights(TableOf(job), job.runOne);
    if (!fitted)
        return o;
    o.solved = true;
    ComplexVector onRotor = *fitted;
    if (mistake == Injected::Mirrored)
        onRotor = fitted->conjugate();
    if (mistake == Injected::WrongPlane)
        std::swap(onRotor(plane), onRotor((plane + 1) % PlaneCount));
    if (mistake == Injected::TrialWeightLeft)
        onRotor(plane) += r.trialGrams[plane];

    const ComplexVector left = r.unbalance + onRotor;
    const double base = runOne.norm();
    o.firstPercent = (r.perGram * left).norm() / base * 100.0;
    o.firstWithin = WithinTolerance(r, left);
    const ComplexVector check = PerturbReadings(r.perGram * left, acc, g);

    if (judge) {
        const ToleranceCheck t = JudgeTolerance(job, check, r.data, acc);
        o.verdict = t.verdict;
        for (int k = 0; k < PlaneCount; ++k) {
            const PlaneTolerance& p = t.planes[k];
            if (!p.residualBoundGmm)
                continue;
            const double truth = std::abs(left(k)) * r.data.radiusMm[k];
            ++o.boundPlanes;
            o.boundMisses += truth > *p.residualBoundGmm || truth < *p.residualLowerBoundGmm;
        }
    }
    const Diagnosis diagnosis = Diagnose(job, *fitted, check, acc);
    o.named = diagnosis.named.cause;
    o.unexplained = diagnosis.unexplained;
    for (const MistakeFit& f : diagnosis.fits) {
        if (static_cast<int>(f.mistake.cause) != static_cast<int>(mistake) ||
            !MadeAs(f.mistake, mistake, plane))
            continue;
        o.beyondTelling = f.separation < SeparationLimit;
        if (listMisses && f.mistake.cause != o.named)
            std::fprintf(stderr,
                         "%g %%/%g° %s plane %d: named %s, δ %.2f, χ² none %.2f, made %.2f\n",
                         acc.amplitudePercent, acc.phaseDegrees, InjectedKey[int(mistake)],
                         plane + 1, std::string(CauseKey(o.named)).c_str(), f.separation,
                         diagnosis.correct.misfit, f.misfit);
    }

    // The advice is followed as written: the moves change the rotor by F − E, then ΔW.
    const Trim trim = PlanTrim(job, *fitted, check, diagnosis);
    const ComplexVector moved =
        *fitted - WeightsUnder(trim.fixed, ReadingsUnder(trim.fixed, job), *fitted);
    const ComplexVector afterTrim = left + moved + trim.addVector;
    o.trimPercent = (r.perGram * afterTrim).norm() / base * 100.0;
    o.trimWithin = WithinTolerance(r, afterTrim);
    if (judge) {
        const TrimSpread spread = SampleTrimSpread(job, *fitted, check, diagnosis, trim, acc);
        o.trimWithinPredicted = o.trimPercent <= spread.percentP90;
    }

    ComplexVector reuse = left;
    if (const std::optional<ComplexVector> w = SolveWeights(TableOf(job), check))
        reuse += *w;
    o.reusePercent = (r.perGram * reuse).norm() / base * 100.0;
    o.reuseWithin = WithinTolerance(r, reuse);
    return o;
}

double Quantile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return Percentile(v, p);
}

double Share(int count, int total) {
    return total > 0 ? 100.0 * count / total : 0.0;
}

} // namespace

int main(int argc, char** argv) {
    const int jobs = argc > 1 ? std::atoi(argv[1]) : 1000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 19;
    const bool listMisses = argc > 3 && std::string(argv[3]) == "misses";
    const std::vector<Accuracy> levels{{2, 2}, {5, 5}, {10, 10}, {10, 2}, {2, 10}};

    std::printf("Seed %llu, %d jobs per reading accuracy; residuals in %% of run 1 (the three "
                "planes' vibration together, true values).\n\n",
                static_cast<unsigned long long>(seed), jobs);
    std::printf("| accuracy | first correction: median / 90th | within | trim: median / 90th "
                "| within | plain reuse: median / 90th | within |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    std::vector<std::string> verdictRows, diagnosisRows;
    for (const Accuracy& acc : levels) {
        std::mt19937_64 g(seed);
        std::vector<double> first, trimmed, reused;
        int firstIn = 0, trimIn = 0, reuseIn = 0, solved = 0;
        int saidWithinButOver = 0, saidOverButWithin = 0, undecided = 0, saidWithin = 0;
        int trimPredicted = 0, boundPlanes = 0, boundMisses = 0;
        std::array<std::array<int, InjectedCount>, InjectedCount> named{};
        std::array<int, InjectedCount> injectedJobs{}, beyond{}, tellableRight{};
        for (int j = 0; j < jobs; ++j) {
            const Rotor rotor = MakeRotor(g);
            for (int m = 0; m < InjectedCount; ++m) {
                const Outcome o =
                    RunJob(rotor, acc, static_cast<Injected>(m), g, m == 0, listMisses);
                if (!o.solved)
                    continue;
                ++injectedJobs[m];
                ++named[m][static_cast<int>(o.named)];
                beyond[m] += o.beyondTelling;
                tellableRight[m] += !o.beyondTelling && static_cast<int>(o.named) == m;
                if (m != 0)
                    continue;
                ++solved;
                first.push_back(o.firstPercent);
                trimmed.push_back(o.trimPercent);
                reused.push_back(o.reusePercent);
                firstIn += o.firstWithin;
                trimIn += o.trimWithin;
                reuseIn += o.reuseWithin;
                trimPredicted += o.trimWithinPredicted;
                boundPlanes += o.boundPlanes;
                boundMisses += o.boundMisses;
                if (o.verdict == Verdict::Within) {
                    ++saidWithin;
                    saidWithinButOver += !o.firstWithin;
                } else if (o.verdict == Verdict::Over) {
                    saidOverButWithin += o.firstWithin;
                } else {
                    ++undecided;
                }
            }
        }
        std::printf("| %g %% / %g° | %.1f / %.1f | %.1f %% | %.1f / %.1f | %.1f %% | %.1f / %.1f "
                    "| %.1f %% |\n",
                    acc.amplitudePercent, acc.phaseDegrees, Quantile(first, 50),
                    Quantile(first, 90), Share(firstIn, solved), Quantile(trimmed, 50),
                    Quantile(trimmed, 90), Share(trimIn, solved), Quantile(reused, 50),
                    Quantile(reused, 90), Share(reuseIn, solved));
        char line[512];
        std::snprintf(line, sizeof line,
                      "| %g %% / %g° | %.1f %% | %.1f %% | %.1f %% | %d of %d | %d | %d of %d | "
                      "%.1f %% |",
                      acc.amplitudePercent, acc.phaseDegrees, Share(saidWithin, solved),
                      Share(solved - saidWithin - undecided, solved), Share(undecided, solved),
                      saidWithinButOver, saidWithin, saidOverButWithin, boundMisses, boundPlanes,
                      Share(trimPredicted, solved));
        verdictRows.push_back(line);
        for (int m = 0; m < InjectedCount; ++m) {
            std::string row = "| " + std::to_string(static_cast<int>(acc.amplitudePercent)) +
                              " % / " + std::to_string(static_cast<int>(acc.phaseDegrees)) +
                              "° | " + InjectedKey[m];
            for (int c = 0; c < InjectedCount; ++c) {
                std::snprintf(line, sizeof line, " | %.1f %%", Share(named[m][c], injectedJobs[m]));
                row += line;
            }
            if (m == 0) {
                row += " | – | –";
            } else {
                std::snprintf(line, sizeof line, " | %.1f %% | %.1f %%",
                              Share(beyond[m], injectedJobs[m]),
                              Share(tellableRight[m], injectedJobs[m] - beyond[m]));
                row += line;
            }
            diagnosisRows.push_back(row + " |");
        }
    }
    std::printf(
        "\nTolerance verdict on the check run after the first correction, and the trim's "
        "predicted residual (jobs without a mistake):\n\n| accuracy | said within | said over | "
        "undecided | said within but over | said over but within | true residual outside its "
        "bounds, of planes bounded | after the trim, within the predicted 90th percentile "
        "|\n|---|---|---|---|---|---|---|---|\n");
    for (const std::string& row : verdictRows)
        std::printf("%s\n", row.c_str());
    std::printf("\nDiagnosis: the cause named, per mistake made (each row 100 %%); beyond telling: "
                "the mistake moves the check run by less than SeparationLimit reading errors; "
                "the last column counts the others only:\n\n| accuracy | mistake made | none | "
                "angles_mirrored | wrong_plane | sensor_reversed | trial_weight_left | beyond "
                "telling | named right, of the rest |\n|---|---|---|---|---|---|---|---|---|\n");
    for (const std::string& row : diagnosisRows)
        std::printf("%s\n", row.c_str());
    return 0;
}
