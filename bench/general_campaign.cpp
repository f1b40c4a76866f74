// Simulated one- and two-plane rotors through a whole job of any size: the reference and one
// trial run a plane, the least-squares correction fitted exactly, the check run judged against
// the rotor's tolerance, the next step, and the trim where that is the step. The truth is
// known, so the verdict and the trim are checked against it.
//
// Sizes: one plane with one sensor, one plane with two (both bearings), two planes with four
// (each bearing vertical and horizontal). A job: a table of complex normal entries per trial
// weight (so its condition is what random sensors give), a rotor of 1000 kg at 3000 rpm, G 2.5
// (U_per 7957 g·mm, split equally), weights at 300 mm, each plane's unbalance 3-10 times its
// share at a uniform angle, trial weights 1-3 times the mean unbalance. Readings: amplitude
// times 1 + a, phase turned by b, a and b uniform within the accuracy.
//
// Fault classes: none; weight_scale (one plane's weight acts 1.25-2 times, or its inverse, as
// strongly: fitted at the wrong radius; this job names no mistakes, so it is to be seen as an
// unexplained check run or a trim); table_drift (every coefficient of the true table moves by
// 10-30 % at a uniform angle between the trial runs and the check run).
#include "general_campaign.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "general_check.h"
#include "general_job.h"
#include "job_readings.h"
#include "polar.h"
#include "spread_statistics.h"

namespace {

using namespace rotekar;
using namespace rotekar::advice;

double Unit(std::mt19937_64& g) {
    return static_cast<double>(g() >> 11) * 0x1.0p-53;
}

double Uniform(std::mt19937_64& g, double low, double high) {
    return low + (high - low) * Unit(g);
}

double Normal(std::mt19937_64& g) {
    const double u = 1.0 - Unit(g);
    return std::sqrt(-2.0 * std::log(u)) * std::cos(TwoPi * Unit(g));
}

double SignedBetween(std::mt19937_64& g, double low, double high) {
    const double v = Uniform(g, low, high);
    return (g() & 1U) != 0U ? v : -v;
}

Eigen::VectorXcd Perturb(const Eigen::VectorXcd& v, const Accuracy& acc, std::mt19937_64& g) {
    Eigen::VectorXcd out(v.size());
    for (Eigen::Index i = 0; i < v.size(); ++i)
        out(i) = PerturbReading(v(i), acc, g);
    return out;
}

struct Size {
    int planes;
    int readings;
    const char* name;
};

enum class Fault { None, WeightScale, TableDrift };
constexpr int FaultCount = 3;
const char* const FaultKey[FaultCount] = {"none", "weight_scale", "table_drift"};

struct Outcome {
    bool solved = false;
    Verdict verdict = Verdict::Undecided;
    bool trulyWithin = false;
    NextStep step = NextStep::Finished;
    double firstPercent = 0.0;
    std::optional<double> trimPercent;
    bool trimWithin = false;
};

bool Within(const std::vector<double>& allowance, const Eigen::VectorXcd& left, double radius) {
    for (Eigen::Index k = 0; k < left.size(); ++k) {
        if (std::abs(left(k)) * radius > allowance[static_cast<std::size_t>(k)])
            return false;
    }
    return true;
}

Outcome RunJob(const Size& size, const Accuracy& acc, Fault fault, std::mt19937_64& g) {
    const int n = size.planes;
    const int m = size.readings;
    GeneralRotor rotor{1000.0, 3000.0, 2.5, std::vector<double>(static_cast<std::size_t>(n), 300.0),
                       std::nullopt};
    const std::vector<double> allowance = PlaneAllowances(rotor);
    Eigen::VectorXcd unbalance(n);
    double mean = 0.0;
    for (int k = 0; k < n; ++k) {
        unbalance(k) =
            std::polar(allowance[static_cast<std::size_t>(k)] * Uniform(g, 3.0, 10.0) / 300.0,
                       Uniform(g, 0.0, TwoPi));
        mean += std::abs(unbalance(k)) / n;
    }
    std::vector<double> trialGrams(static_cast<std::size_t>(n));
    for (double& t : trialGrams)
        t = mean * Uniform(g, 1.0, 3.0);
    Eigen::MatrixXcd table(m, n);
    for (int i = 0; i < m; ++i)
        for (int k = 0; k < n; ++k)
            table(i, k) = Complex(Normal(g), Normal(g)) / trialGrams[static_cast<std::size_t>(k)];
    // The fault's draws, made for every class so that each takes the same stream.
    const int plane = static_cast<int>(g() % static_cast<std::uint64_t>(n));
    const double scale = std::exp(SignedBetween(g, std::log(1.25), std::log(2.0)));
    Eigen::MatrixXcd after = table;
    for (int i = 0; i < m; ++i)
        for (int k = 0; k < n; ++k)
            after(i, k) *= 1.0 + std::polar(Uniform(g, 0.1, 0.3), Uniform(g, 0.0, TwoPi));
    if (fault != Fault::TableDrift)
        after = table;

    GeneralJob job;
    job.planes = n;
    job.runs.push_back({Perturb(table * unbalance, acc, g), {}});
    for (int k = 0; k < n; ++k) {
        Eigen::VectorXcd x = unbalance;
        x(k) += trialGrams[static_cast<std::size_t>(k)];
        job.runs.push_back(
            {Perturb(table * x, acc, g), {{k, trialGrams[static_cast<std::size_t>(k)], 0.0}}});
    }
    Outcome o;
    const GeneralOutcome solved = SolveGeneralJob(job);
    if (solved.status != GeneralStatus::Results)
        return o;
    o.solved = true;
    Eigen::VectorXcd onRotor = solved.correction;
    if (fault == Fault::WeightScale)
        onRotor(plane) *= scale;
    const Eigen::VectorXcd left = unbalance + onRotor;
    const double base = (table * unbalance).norm();
    o.firstPercent = (after * left).norm() / base * 100.0;
    o.trulyWithin = Within(allowance, left, 300.0);
    const Eigen::VectorXcd check = Perturb(after * left, acc, g);
    AdviceSettings settings;
    settings.accuracy = acc;
    // The technician fitted the correction as calculated; the mistake is the rotor's.
    const GeneralCheck c =
        JudgeGeneralCheckRun(job, solved, solved.correction, check, rotor, settings);
    o.verdict = c.tolerance->verdict;
    o.step = c.nextStep;
    if (c.trim) {
        const Eigen::VectorXcd trimmed = left + *c.trim;
        o.trimPercent = (after * trimmed).norm() / base * 100.0;
        o.trimWithin = Within(allowance, trimmed, 300.0);
    }
    return o;
}

double Quantile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : Percentile(v, p);
}

double Share(int count, int total) {
    return total > 0 ? 100.0 * count / total : 0.0;
}

} // namespace

void RunGeneralCampaign(int jobs, std::uint64_t seed) {
    const Size sizes[] = {{1, 1, "1 × 1"}, {1, 2, "1 × 2"}, {2, 4, "2 × 4"}};
    const Accuracy levels[] = {{2, 2}, {5, 5}, {10, 10}};
    std::printf(
        "\nJobs of any size (one trial run a plane, the correction fitted as calculated, "
        "%d jobs per size, accuracy and fault, seed %llu): the verdict on the check run against "
        "the true residual, the next step (finished / trim / correct_placement / "
        "repeat_check_run / check_reference, %%), the residual after the first correction and "
        "after the trim where it was the step, in %% of run 1 (true values):\n\n| planes × "
        "readings | accuracy | fault | said within | said over | undecided | said within but "
        "over | said over but within | next step, %% | first: median / 90th | trims | after the "
        "trim: median / 90th | within after the trim |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n",
        jobs, static_cast<unsigned long long>(seed));
    for (const Size& size : sizes) {
        for (const Accuracy& acc : levels) {
            std::mt19937_64 g(seed);
            for (int f = 0; f < FaultCount; ++f) {
                int solved = 0, within = 0, over = 0, undecided = 0, withinButOver = 0,
                    overButWithin = 0, trims = 0, trimWithin = 0;
                std::array<int, 5> steps{};
                std::vector<double> first, trimmed;
                for (int j = 0; j < jobs; ++j) {
                    const Outcome o = RunJob(size, acc, static_cast<Fault>(f), g);
                    if (!o.solved)
                        continue;
                    ++solved;
                    within += o.verdict == Verdict::Within;
                    over += o.verdict == Verdict::Over;
                    undecided += o.verdict == Verdict::Undecided;
                    withinButOver += o.verdict == Verdict::Within && !o.trulyWithin;
                    overButWithin += o.verdict == Verdict::Over && o.trulyWithin;
                    ++steps[static_cast<std::size_t>(o.step)];
                    first.push_back(o.firstPercent);
                    if (o.trimPercent) {
                        ++trims;
                        trimWithin += o.trimWithin;
                        trimmed.push_back(*o.trimPercent);
                    }
                }
                std::printf("| %s | %g %% / %g° | %s | %.1f %% | %.1f %% | %.1f %% | %d of %d | %d "
                            "| %.0f / %.0f / %.0f / %.0f / %.0f | %.1f / %.1f | %d | %.1f / %.1f "
                            "| %.1f %% |\n",
                            size.name, acc.amplitudePercent, acc.phaseDegrees, FaultKey[f],
                            Share(within, solved), Share(over, solved), Share(undecided, solved),
                            withinButOver, within, overButWithin, Share(steps[0], solved),
                            Share(steps[1], solved), Share(steps[2], solved),
                            Share(steps[3], solved), Share(steps[4], solved), Quantile(first, 50),
                            Quantile(first, 90), trims, Quantile(trimmed, 50),
                            Quantile(trimmed, 90), Share(trimWithin, trims));
            }
        }
    }
}
