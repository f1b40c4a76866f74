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
// Each rotor is taken through the job once per fault class, the plane (or sensor) drawn at
// random: none; the mistakes the diagnosis names (angles_mirrored, wrong_plane for a plane and
// the next, sensor_reversed in run 1, trial_weight_left, weight_scale with k log-uniform in
// 1.25-2 or its inverse, reference_shift of the check run by ±20-180°); and faults the model
// does not name: gain_drift (one sensor reads 10-30 % more or less from the check run on),
// table_drift (every coefficient of the true table moves by 10-30 % of itself at a uniform
// angle between the trial runs and the check run), nonlinear (the response grows as
// V = T·x·(1 + β·‖T·x‖/‖V(1)‖), β uniform in 0.05-0.15, in every run), moved_reference (the
// phase reference turned by ±20-180° after run 1: trial runs and check run alike).
//
// One- and two-plane jobs follow, through the job of any size (general_campaign.cpp).
//
// Usage: rotekar-job-campaign [jobs per accuracy, default 1000] [seed, default 19] [misses]
// With "misses", every job whose mistake went unnamed is listed on standard error: the
// separation δ of the mistake made (diagnosis.h), χ² of correct placement, of the mistake and
// of a whole-table change.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <Eigen/QR>

#include "check_advice.h"
#include "diagnosis.h"
#include "general_campaign.h"
#include "iso_tolerance.h"
#include "job_readings.h"
#include "next_step.h"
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

enum class Fault {
    None,
    Mirrored,
    WrongPlane,
    SensorReversed,
    TrialWeightLeft,
    WeightScale,
    ReferenceShift,
    GainDrift,
    TableDrift,
    Nonlinear,
    MovedReference
};
constexpr int FaultCount = 11;
// The first seven are the causes the diagnosis names, in the order of advice::Cause.
constexpr int NamedCount = 7;
const char* const FaultKey[FaultCount] = {
    "none",           "angles_mirrored", "wrong_plane", "sensor_reversed", "trial_weight_left",
    "weight_scale",   "reference_shift", "gain_drift",  "table_drift",     "nonlinear",
    "moved_reference"};

// The rotor as it responds: the table of the trial runs, the one from the check run on, and a
// response that grows with its own size.
struct Physics {
    ComplexMatrix before, after;
    double beta = 0.0;
    double base = 1.0; // ‖T·u‖, run 1's true vibration
};

ComplexVector Respond(const Physics& p, const ComplexMatrix& t, const ComplexVector& x) {
    const ComplexVector v = t * x;
    return p.beta > 0.0 ? ComplexVector(v * (1.0 + p.beta * v.norm() / p.base)) : v;
}

struct Outcome {
    bool solved = false;
    double firstPercent = 0.0; // of run 1, ‖V‖ over the three planes
    double trimPercent = 0.0;
    double broydenPercent = 0.0; // the trim with the update always used
    // The trim as it was before weight_scale and the test: the update with E = F, no moves.
    double formerPercent = 0.0;
    double reusePercent = 0.0;
    double freshPercent = 0.0; // a fresh full job from the check run's state
    bool firstWithin = false, trimWithin = false, reuseWithin = false;
    Verdict verdict = Verdict::Undecided;
    int boundPlanes = 0; // planes with a residual bound, and those whose truth fell outside
    int boundMisses = 0;
    // The rule of the 90 % range: within when every plane's p95 ≤ share, over when any
    // plane's p5 > share.
    bool decided = false, decidedWrong = false;
    int planesTwiceOver = 0, planesTwiceOverCalled = 0;
    Cause named = Cause::None;
    bool unexplained = false;
    bool updated = false;
    // The mistake made moves the check run by less than the readings can show (δ below
    // SeparationLimit, or FittedSeparationLimit, diagnosis.h): no rule can be held to name it.
    bool beyondTelling = false;
    // weight_scale only: its check run lies within FittedSeparationLimit of a whole-table
    // change as well (TableChangeSeparation), which the diagnosis weighs against it.
    bool beyondTellingFromTable = false;
    bool trimWithinPredicted = false;   // true residual after the trim ≤ the predicted 90th
    NextStep step = NextStep::Finished; // as the program decides it (next_step.h)
};

// Whether the candidate `m` is the mistake the campaign made on `plane`.
bool MadeAs(const Mistake& m, Fault made, int plane) {
    switch (made) {
    case Fault::WrongPlane: {
        const int other = (plane + 1) % PlaneCount;
        return std::min(plane, other) == std::min(m.plane, m.otherPlane) &&
               std::max(plane, other) == std::max(m.plane, m.otherPlane);
    }
    case Fault::SensorReversed:
    case Fault::TrialWeightLeft:
    case Fault::WeightScale:
        return m.plane == plane;
    case Fault::Mirrored:
    case Fault::ReferenceShift:
        return true;
    default:
        return false;
    }
}

// Whether the diagnosis answered the fault as it should: the mistake made named (with its
// plane); a moved reference either named as a reference shift or left unexplained (both send
// the technician to the reference); the faults the model does not name, and none, with no
// cause named.
bool NamedRight(const Diagnosis& d, Fault fault, int plane) {
    const int f = static_cast<int>(fault);
    if (fault == Fault::MovedReference)
        return d.named.cause == Cause::ReferenceShift ||
               (d.named.cause == Cause::None && d.unexplained);
    if (f >= NamedCount || fault == Fault::None)
        return d.named.cause == Cause::None;
    return static_cast<int>(d.named.cause) == f && MadeAs(d.named, fault, plane);
}

bool WithinTolerance(const Rotor& r, const ComplexVector& left) {
    const std::array<double, PlaneCount> allowance = PlaneAllowances(r.data);
    for (int k = 0; k < PlaneCount; ++k) {
        if (std::abs(left(k)) * r.data.radiusMm[k] > allowance[k])
            return false;
    }
    return true;
}

double SignedBetween(std::mt19937_64& g, double low, double high) {
    const double v = Uniform(g, low, high);
    return (g() & 1U) != 0U ? v : -v;
}

ComplexMatrix Drifted(const ComplexMatrix& t, std::mt19937_64& g) {
    ComplexMatrix d = t;
    for (int i = 0; i < PlaneCount; ++i)
        for (int j = 0; j < PlaneCount; ++j)
            d(i, j) *= 1.0 + std::polar(Uniform(g, 0.1, 0.3), Uniform(g, 0.0, TwoPi));
    return d;
}

Outcome RunJob(const Rotor& r, const Accuracy& acc, Fault fault, std::mt19937_64& g, bool judge,
               bool spread, bool listMisses) {
    Outcome o;
    // The fault's own draws, all made for every class so that each takes the same stream.
    const int plane = static_cast<int>(g() % PlaneCount);
    const double scale = std::exp(SignedBetween(g, std::log(1.25), std::log(2.0)));
    const double shiftDegrees = SignedBetween(g, 20.0, 180.0);
    const double gain = 1.0 + SignedBetween(g, 0.1, 0.3);
    Physics p;
    p.before = r.perGram;
    p.after = fault == Fault::TableDrift ? Drifted(r.perGram, g) : r.perGram;
    if (fault != Fault::TableDrift)
        (void)Drifted(r.perGram, g);
    const double beta = Uniform(g, 0.05, 0.15);
    p.base = (r.perGram * r.unbalance).norm();
    p.beta = fault == Fault::Nonlinear ? beta : 0.0;
    const Complex turn = std::polar(1.0, shiftDegrees / DegreesPerRadian);

    const ComplexVector runOne = Respond(p, p.before, r.unbalance);
    JobReadings job;
    job.runOne = PerturbReadings(runOne, acc, g);
    for (int k = 0; k < PlaneCount; ++k) {
        ComplexVector x = r.unbalance;
        x(k) += r.trialGrams[k];
        job.trialRuns[k] = PerturbReadings(Respond(p, p.before, x), acc, g);
        if (fault == Fault::MovedReference)
            job.trialRuns[k] *= turn;
    }
    job.trialMass = r.trialGrams;
    job.tableRunOne = job.runOne;
    if (fault == Fault::SensorReversed)
        job.runOne(plane) = -job.runOne(plane);

    const std::optional<ComplexVector> fitted = SolveWeights(TableOf(job), job.runOne);
    if (!fitted)
        return o;
    o.solved = true;
    ComplexVector onRotor = *fitted;
    if (fault == Fault::Mirrored)
        onRotor = fitted->conjugate();
    if (fault == Fault::WrongPlane)
        std::swap(onRotor(plane), onRotor((plane + 1) % PlaneCount));
    if (fault == Fault::TrialWeightLeft)
        onRotor(plane) += r.trialGrams[plane];
    if (fault == Fault::WeightScale)
        onRotor(plane) *= scale;

    const ComplexVector left = r.unbalance + onRotor;
    const double base = runOne.norm();
    o.firstPercent = Respond(p, p.after, left).norm() / base * 100.0;
    o.firstWithin = WithinTolerance(r, left);
    ComplexVector check = PerturbReadings(Respond(p, p.after, left), acc, g);
    if (fault == Fault::GainDrift)
        check(plane) *= gain;
    if (fault == Fault::ReferenceShift || fault == Fault::MovedReference)
        check *= turn;

    // As the program: diagnosed first, the tolerance judged on the readings as they truly
    // were under the cause named (a sensor reversed in run 1 turned back).
    const Diagnosis diagnosis = Diagnose(job, *fitted, check, acc);
    if (judge) {
        const ToleranceCheck t =
            JudgeTolerance(ReadingsUnder(diagnosis.named, job), check, r.data, acc);
        o.verdict = t.verdict;
        bool allWithin = true, anyOver = false, trulyOver = false;
        for (int k = 0; k < PlaneCount; ++k) {
            const PlaneTolerance& pt = t.planes[k];
            const double truth = std::abs(left(k)) * r.data.radiusMm[k];
            allWithin = allWithin && pt.residualHighGmm <= pt.permissibleGmm;
            anyOver = anyOver || pt.residualLowGmm > pt.permissibleGmm;
            trulyOver = trulyOver || truth > pt.permissibleGmm;
            if (truth > 2.0 * pt.permissibleGmm) {
                ++o.planesTwiceOver;
                o.planesTwiceOverCalled += pt.residualLowGmm > pt.permissibleGmm;
            }
            if (!pt.residualBoundGmm)
                continue;
            ++o.boundPlanes;
            o.boundMisses += truth > *pt.residualBoundGmm || truth < *pt.residualLowerBoundGmm;
        }
        o.decided = anyOver || allWithin;
        o.decidedWrong = (anyOver && !trulyOver) || (!anyOver && allWithin && trulyOver);
    }
    o.named = diagnosis.named.cause;
    o.unexplained = diagnosis.unexplained;
    if (fault != Fault::None && static_cast<int>(fault) < NamedCount) {
        Mistake made{static_cast<Cause>(fault), plane, -1};
        if (fault == Fault::WrongPlane)
            made = {Cause::WrongPlane, std::min(plane, (plane + 1) % PlaneCount),
                    std::max(plane, (plane + 1) % PlaneCount)};
        if (fault == Fault::Mirrored || fault == Fault::ReferenceShift)
            made.plane = -1;
        made.scale = fault == Fault::WeightScale ? scale : 1.0;
        made.angleDegrees = fault == Fault::ReferenceShift ? shiftDegrees : 0.0;
        MistakeFit f = FitMistake(made, job, *fitted, check, acc);
        f.separation = Separation(f, diagnosis.correct);
        o.beyondTelling = f.separation < (HasFittedParameter(made.cause) ? FittedSeparationLimit
                                                                         : SeparationLimit);
        o.beyondTellingFromTable =
            fault == Fault::WeightScale &&
            TableChangeSeparation(f, job, *fitted, diagnosis.correct) < FittedSeparationLimit;
        if (listMisses && !NamedRight(diagnosis, fault, plane))
            std::fprintf(
                stderr,
                "%g %%/%g° %s plane %d: named %s, δ %.2f, χ² none %.2f, made %.2f, table %.2f\n",
                acc.amplitudePercent, acc.phaseDegrees, FaultKey[int(fault)], plane + 1,
                std::string(CauseKey(o.named)).c_str(), f.separation, diagnosis.correct.misfit,
                f.misfit, diagnosis.tableChangeMisfit);
    }

    // The advice is followed as written: the moves change the rotor by F − E, then ΔW.
    const Trim trim = PlanTrim(job, *fitted, check, diagnosis);
    o.updated = trim.updated;
    const JobReadings truth = ReadingsUnder(trim.fixed, job);
    const ComplexVector fixedOn = WeightsUnder(trim.fixed, truth, *fitted);
    const ComplexVector moved = *fitted - fixedOn;
    const ComplexVector afterTrim = left + moved + trim.addVector;
    o.trimPercent = Respond(p, p.after, afterTrim).norm() / base * 100.0;
    o.trimWithin = WithinTolerance(r, afterTrim);
    // The next step by the program's rule, from the same findings as AdviseCheckRun's.
    AdviceSettings errors;
    errors.accuracy = acc;
    const double readingError = ReadingRelativeError(CombinedAccuracy(errors));
    CheckFindings findings;
    findings.verdict = o.verdict;
    findings.cause = diagnosis.named.cause;
    findings.unexplained = diagnosis.unexplained;
    findings.weightsMissing = CheckRunLikeRunOne(job, *fitted, check, readingError);
    std::optional<TrimSpread> trimSpread;
    if (!findings.weightsMissing && trim.add)
        trimSpread = SampleTrimSpread(job, *fitted, check, diagnosis, trim, acc);
    findings.trimHelps = TrimExpectedToHelp(trim.afterMove.norm() / job.runOne.norm() * 100.0,
                                            readingError, trimSpread);
    o.step = DecideNextStep(findings);
    if (spread && trimSpread)
        o.trimWithinPredicted = o.trimPercent <= trimSpread->percentP90;

    // The same moves with the update always used (the trim before the update was gated).
    {
        ComplexVector inRunPhases = check;
        if (trim.fixed.cause == Cause::ReferenceShift)
            inRunPhases *= std::polar(1.0, -trim.fixed.angleDegrees / DegreesPerRadian);
        const ComplexMatrix c = BroydenUpdate(TableOf(truth), truth.runOne, fixedOn, inRunPhases);
        ComplexVector after = left + moved;
        if (const std::optional<ComplexVector> w =
                SolveWeights(c, ComplexVector(inRunPhases + c * moved)))
            after += *w;
        o.broydenPercent = Respond(p, p.after, after).norm() / base * 100.0;
    }

    {
        const ComplexMatrix c = BroydenUpdate(TableOf(job), job.runOne, *fitted, check);
        ComplexVector after = left;
        if (const std::optional<ComplexVector> w = SolveWeights(c, check))
            after += *w;
        o.formerPercent = Respond(p, p.after, after).norm() / base * 100.0;
    }

    ComplexVector reuse = left;
    if (const std::optional<ComplexVector> w = SolveWeights(TableOf(job), check))
        reuse += *w;
    o.reusePercent = Respond(p, p.after, reuse).norm() / base * 100.0;
    o.reuseWithin = WithinTolerance(r, reuse);

    // A fresh full job from where the rotor stands: a new run 1 and trial runs, done right.
    JobReadings fresh;
    fresh.runOne = PerturbReadings(Respond(p, p.after, left), acc, g);
    for (int k = 0; k < PlaneCount; ++k) {
        ComplexVector x = left;
        x(k) += r.trialGrams[k];
        fresh.trialRuns[k] = PerturbReadings(Respond(p, p.after, x), acc, g);
    }
    fresh.trialMass = r.trialGrams;
    fresh.tableRunOne = fresh.runOne;
    ComplexVector afterFresh = left;
    if (const std::optional<ComplexVector> w = SolveWeights(TableOf(fresh), fresh.runOne))
        afterFresh += *w;
    o.freshPercent = Respond(p, p.after, afterFresh).norm() / base * 100.0;
    return o;
}

double Quantile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : Percentile(v, p);
}

double Share(int count, int total) {
    return total > 0 ? 100.0 * count / total : 0.0;
}

// Everything counted for one fault class at one accuracy.
struct ClassCount {
    int jobs = 0, decided = 0, decidedWrong = 0, twiceOver = 0, twiceOverCalled = 0;
    int right = 0, falseAlarm = 0, unexplained = 0, updated = 0, beyond = 0, tellableRight = 0;
    int beyondEither = 0, tellableBothRight = 0; // beyond telling from correct placement or table
    int trimWorse = 0, alwaysWorse = 0;          // jobs whose trim left more than plain reuse
    int formerWorse = 0;
    std::array<int, NamedCount> named{};
    std::array<int, 5> steps{}; // by NextStep
    std::vector<double> trim, broyden, reuse, fresh;
};

// The next steps' shares: finished / trim / correct_placement / repeat_check_run /
// check_reference, in %.
std::string Steps(const ClassCount& c) {
    char text[96];
    std::snprintf(
        text, sizeof text, "%.0f / %.0f / %.0f / %.0f / %.0f",
        100.0 * c.steps[0] / std::max(c.jobs, 1), 100.0 * c.steps[1] / std::max(c.jobs, 1),
        100.0 * c.steps[2] / std::max(c.jobs, 1), 100.0 * c.steps[3] / std::max(c.jobs, 1),
        100.0 * c.steps[4] / std::max(c.jobs, 1));
    return text;
}

std::string Level(const Accuracy& acc) {
    char s[64];
    std::snprintf(s, sizeof s, "%g %% / %g°", acc.amplitudePercent, acc.phaseDegrees);
    return s;
}

} // namespace

int main(int argc, char** argv) {
    const int jobs = argc > 1 ? std::atoi(argv[1]) : 1000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 19;
    const bool listMisses = argc > 3 && std::string(argv[3]) == "misses";
    const std::vector<Accuracy> levels{{2, 2}, {5, 5}, {10, 10}, {10, 2}, {2, 10}};
    // The fault classes are run at the first three.
    constexpr std::size_t ClassLevels = 3;

    std::printf("Seed %llu, %d jobs per reading accuracy; residuals in %% of run 1 (the three "
                "planes' vibration together, true values).\n\n",
                static_cast<unsigned long long>(seed), jobs);
    std::printf("| accuracy | first correction: median / 90th | within | trim: median / 90th "
                "| within | update always: median / 90th | plain reuse: median / 90th | within "
                "| fresh full job: median / 90th |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    std::vector<std::string> verdictRows, classRows, diagnosisRows, scaleRows, tableChangeRows;
    char line[1024];
    for (std::size_t level = 0; level < levels.size(); ++level) {
        const Accuracy& acc = levels[level];
        std::mt19937_64 g(seed);
        std::vector<double> first;
        int firstIn = 0, trimIn = 0, reuseIn = 0, solved = 0;
        int saidWithinButOver = 0, saidOverButWithin = 0, undecided = 0, saidWithin = 0;
        int trimPredicted = 0, boundPlanes = 0, boundMisses = 0;
        std::array<ClassCount, FaultCount> counts{};
        const int classes = level < ClassLevels ? FaultCount : 1;
        for (int j = 0; j < jobs; ++j) {
            const Rotor rotor = MakeRotor(g);
            for (int m = 0; m < classes; ++m) {
                const Fault fault = static_cast<Fault>(m);
                const Outcome o = RunJob(rotor, acc, fault, g, true, m == 0, listMisses);
                if (!o.solved)
                    continue;
                ClassCount& c = counts[m];
                ++c.jobs;
                c.decided += o.decided;
                c.decidedWrong += o.decidedWrong;
                c.twiceOver += o.planesTwiceOver;
                c.twiceOverCalled += o.planesTwiceOverCalled;
                ++c.named[static_cast<int>(o.named)];
                c.unexplained += o.named == Cause::None && o.unexplained;
                c.updated += o.updated;
                c.beyond += o.beyondTelling;
                ++c.steps[static_cast<int>(o.step)];
                const bool namedRight = m == static_cast<int>(Fault::MovedReference)
                                            ? o.named == Cause::ReferenceShift ||
                                                  (o.named == Cause::None && o.unexplained)
                                            : (m < NamedCount ? static_cast<int>(o.named) == m
                                                              : o.named == Cause::None);
                c.right += namedRight;
                c.tellableRight += !o.beyondTelling && namedRight;
                c.beyondEither += o.beyondTelling || o.beyondTellingFromTable;
                c.tellableBothRight += !o.beyondTelling && !o.beyondTellingFromTable && namedRight;
                // A false alarm: a cause named that was not the one made.
                c.falseAlarm += o.named != Cause::None && !namedRight;
                c.trimWorse += o.trimPercent > 1.01 * o.reusePercent;
                c.alwaysWorse += o.broydenPercent > 1.01 * o.reusePercent;
                c.formerWorse += o.formerPercent > 1.01 * o.reusePercent;
                c.trim.push_back(o.trimPercent);
                c.broyden.push_back(o.broydenPercent);
                c.reuse.push_back(o.reusePercent);
                c.fresh.push_back(o.freshPercent);
                if (m != 0)
                    continue;
                ++solved;
                first.push_back(o.firstPercent);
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
        const ClassCount& clean = counts[0];
        std::printf("| %s | %.1f / %.1f | %.1f %% | %.1f / %.1f | %.1f %% | %.1f / %.1f | %.1f / "
                    "%.1f | %.1f %% | %.1f / %.1f |\n",
                    Level(acc).c_str(), Quantile(first, 50), Quantile(first, 90),
                    Share(firstIn, solved), Quantile(clean.trim, 50), Quantile(clean.trim, 90),
                    Share(trimIn, solved), Quantile(clean.broyden, 50), Quantile(clean.broyden, 90),
                    Quantile(clean.reuse, 50), Quantile(clean.reuse, 90), Share(reuseIn, solved),
                    Quantile(clean.fresh, 50), Quantile(clean.fresh, 90));
        std::snprintf(line, sizeof line,
                      "| %s | %.1f %% | %.1f %% | %.1f %% | %d of %d | %d | %d of %d | %.1f %% |",
                      Level(acc).c_str(), Share(saidWithin, solved),
                      Share(solved - saidWithin - undecided, solved), Share(undecided, solved),
                      saidWithinButOver, saidWithin, saidOverButWithin, boundMisses, boundPlanes,
                      Share(trimPredicted, solved));
        verdictRows.push_back(line);
        if (classes > static_cast<int>(Fault::WeightScale)) {
            const ClassCount& c = counts[static_cast<int>(Fault::WeightScale)];
            std::snprintf(line, sizeof line, "| %s | %.1f %% | %.1f %% | %.1f %% | %.1f / %.1f |",
                          Level(acc).c_str(), Share(c.formerWorse, c.jobs),
                          Share(c.alwaysWorse, c.jobs), Share(c.trimWorse, c.jobs),
                          Quantile(c.trim, 50), Quantile(c.trim, 90));
            scaleRows.push_back(line);
            std::snprintf(line, sizeof line, "| %s | %.1f %% | %.1f %% | %.1f %% | %.1f %% |",
                          Level(acc).c_str(), Share(c.beyond, c.jobs),
                          Share(c.beyondEither - c.beyond, c.jobs),
                          Share(c.tellableRight, c.jobs - c.beyond),
                          Share(c.tellableBothRight, c.jobs - c.beyondEither));
            tableChangeRows.push_back(line);
        }
        for (int m = 0; m < classes; ++m) {
            const ClassCount& c = counts[m];
            std::snprintf(
                line, sizeof line,
                "| %s | %s | %.1f %% | %.1f %% | %d of %d | %.1f %% | %.1f %% | %.1f %% | "
                "%.1f %% | %s | %.1f / %.1f | %.1f / %.1f | %.1f / %.1f | %.1f / %.1f | "
                "%.1f %% | %.1f %% |",
                Level(acc).c_str(), FaultKey[m], Share(c.decided, c.jobs),
                Share(c.decidedWrong, c.decided), c.twiceOverCalled, c.twiceOver,
                Share(c.right, c.jobs), Share(c.falseAlarm, c.jobs), Share(c.unexplained, c.jobs),
                Share(c.updated, c.jobs), Steps(c).c_str(), Quantile(c.trim, 50),
                Quantile(c.trim, 90), Quantile(c.broyden, 50), Quantile(c.broyden, 90),
                Quantile(c.reuse, 50), Quantile(c.reuse, 90), Quantile(c.fresh, 50),
                Quantile(c.fresh, 90), Share(c.trimWorse, c.jobs), Share(c.alwaysWorse, c.jobs));
            classRows.push_back(line);
            std::string row = "| " + Level(acc) + " | " + FaultKey[m];
            for (int n = 0; n < NamedCount; ++n) {
                std::snprintf(line, sizeof line, " | %.1f %%", Share(c.named[n], c.jobs));
                row += line;
            }
            std::snprintf(line, sizeof line, " | %.1f %%", Share(c.unexplained, c.jobs));
            row += line;
            if (m == 0 || m >= NamedCount) {
                row += " | – | –";
            } else {
                std::snprintf(line, sizeof line, " | %.1f %%", Share(c.beyond, c.jobs));
                row += line;
                if (c.jobs > c.beyond) {
                    std::snprintf(line, sizeof line, " | %.1f %%",
                                  Share(c.tellableRight, c.jobs - c.beyond));
                    row += line;
                } else {
                    row += " | –";
                }
            }
            diagnosisRows.push_back(row + " |");
        }
    }
    std::printf(
        "\nTolerance verdict from the 90 %% range on the check run after the first correction, "
        "and the trim's predicted residual (jobs without a mistake):\n\n| accuracy | said within "
        "| said over | undecided | said within but over | said over but within | true residual "
        "outside its bounds, of planes bounded | after the trim, within the predicted 90th "
        "percentile |\n|---|---|---|---|---|---|---|---|\n");
    for (const std::string& row : verdictRows)
        std::printf("%s\n", row.c_str());
    std::printf(
        "\nPer fault class. Verdict by the 90 %% range (within when every plane's p95 ≤ share, "
        "over when any plane's p5 > share), wrong against the true residual; planes more than "
        "twice their share called over; the diagnosis (right: the fault's own cause, or none for "
        "a fault the model does not name, or check_reference for a moved reference; false "
        "alarm: another cause named); the share of trims from the updated table; residuals "
        "after the trim (moves and weights), with the update always used, plain reuse and a "
        "fresh full job, median / 90th in %% of run 1:\n\n| accuracy | fault | decided | wrong, "
        "of decided | planes > 2× share called over | named right | false alarm | unexplained "
        "| update used | next step: finished / trim / correct_placement / repeat_check_run / "
        "check_reference, %% | trim | update always | plain reuse | fresh job "
        "| trim worse than reuse | update always worse than reuse "
        "|\n|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const std::string& row : classRows)
        std::printf("%s\n", row.c_str());
    std::printf(
        "\nOne weight at the wrong radius (weight_scale): jobs whose trim left more than "
        "1.01 times plain reuse's residual, with the update as it was (no cause named, "
        "E = F), with the update always used under the cause named, and as the program "
        "trims now; its residual, median / 90th in %% of run 1:\n\n| accuracy | update "
        "as it was | update always | trim | trim: median / 90th |\n|---|---|---|---|---|\n");
    for (const std::string& row : scaleRows)
        std::printf("%s\n", row.c_str());
    std::printf("\nDiagnosis: the cause named, per fault made (each row 100 %% with "
                "unexplained, which names none); beyond telling: the mistake moves the check run "
                "by less than SeparationLimit (FittedSeparationLimit) reading errors; the last "
                "column counts the others only:\n\n| accuracy | fault | none | angles_mirrored | "
                "wrong_plane | sensor_reversed | trial_weight_left | weight_scale | "
                "reference_shift | of none: unexplained | beyond telling | named right, of the "
                "rest |\n|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const std::string& row : diagnosisRows)
        std::printf("%s\n", row.c_str());
    std::printf("\nOne weight's scale against a whole-table change (weight_scale jobs): beyond "
                "telling from correct placement, as above; further jobs whose check run lies "
                "within FittedSeparationLimit of every weight acting one common complex factor "
                "stronger, which the diagnosis weighs against it; named right of the jobs "
                "tellable from correct placement, and of those tellable from both:\n\n"
                "| accuracy | beyond telling from correct placement | also beyond telling from "
                "a table change | named right, of the first rest | named right, of those "
                "tellable from both |\n|---|---|---|---|---|\n");
    for (const std::string& row : tableChangeRows)
        std::printf("%s\n", row.c_str());
    RunGeneralCampaign(jobs, seed);
    return 0;
}
