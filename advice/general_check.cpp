/*
 * Compares a check run with what the solved job predicted, and turns the comparison into a misfit,
 * a residual per plane, a next step and, where due, a trim. JudgeGeneralCheckRun drives the rest:
 * it predicts the readings from the table, gathers the findings and hands them to DecideNextStep.
 * Two of the figures come from seeded copies of the readings, each solved anew through a
 * DrawSolver, which needs its table set before it can cancel a vibration. The slow roll is taken
 * off wherever a vibration is to be cancelled and stays in where measured and predicted readings
 * are compared.
 */
#include "general_check.h"

#include <algorithm>
#include <cmath>

#include "general_copies.h"
#include "general_pieces.h"
#include "general_solve.h"
#include "iso_tolerance.h"
#include "job_readings.h"
#include "polar.h"
#include "spread_statistics.h"

namespace rotekar::advice {

namespace {

bool Positive(double v) {
    return std::isfinite(v) && v > 0.0;
}

// Whether the check run reads as the reference while the weights should have changed it:
// CheckRunLikeRunOne (check_advice.h) over any number of readings.
bool LikeReference(const Eigen::VectorXcd& reference, const Eigen::VectorXcd& effect,
                   const Eigen::VectorXcd& check, double readingError) {
    bool effectShows = false;
    for (Eigen::Index i = 0; i < check.size(); ++i) {
        // With a reading error of 0.02 and both readings at 5, the band is 0.2. The weights then
        // had to promise a change above 0.4 in some reading before a match with the reference
        // means anything.
        const double band = readingError * (std::abs(check(i)) + std::abs(reference(i)));
        // Written as a negation so that a NaN reading counts as a difference and not as a match.
        if (!(std::abs(check(i) - reference(i)) <= band))
            return false;
        effectShows = effectShows || std::abs(effect(i)) > 2.0 * band;
    }
    return effectShows;
}

// The vibration after the trim on copies of the job: each copy's trim applied on the
// real readings' table, ‖R‖ / ‖V(0)‖ in percent (trim_spread.h).
TrimSpread SampleGeneralTrimSpread(const GeneralJob& job, const Eigen::MatrixXcd& table,
                                   const Eigen::VectorXcd& present, const Eigen::VectorXcd& check,
                                   const AdviceSettings& settings, int draws) {
    TrimSpread s;
    s.draws = draws;
    const double base = LessSlowRoll(job, job.runs.front().readings).norm();
    DrawSolver solver(job);
    GeneralCopies copies(job, check, settings, TrimSpreadSeed);
    GeneralReadings copy;
    Eigen::VectorXcd vibration, x;
    std::vector<double> percent;
    for (int draw = 0; draw < draws; ++draw) {
        copies.Next(copy);
        solver.Table(copy.runs);
        vibration = copy.check;
        if (copy.slowRoll.size() > 0)
            vibration -= copy.slowRoll;
        // The copy's trim is solved from the copy's own table and vibration, so it carries the
        // error that readings off by this much would bring.
        if (!solver.Cancel(vibration, x)) {
            ++s.singularDraws;
            continue;
        }
        // The erring trim is applied to the measured vibration and table, which stand for the real
        // rotor. Using the copy's own figures here would hide the error, since the trim was fitted
        // to them.
        percent.push_back((present + table * x).norm() / base * 100.0);
    }
    if (!percent.empty()) {
        std::sort(percent.begin(), percent.end());
        s.percentMedian = Percentile(percent, 50.0);
        s.percentP90 = Percentile(percent, 90.0);
    } else {
        // With no solvable draw the remaining vibration is unbounded, so no limit can be taken as
        // met.
        s.percentMedian = s.percentP90 = INFINITY;
    }
    return s;
}

} // namespace

// Mass, speed and grade go through the three-plane check with radii of 1 filled in; the real
// radii, of any count, are tested afterwards.
std::optional<std::string> CheckGeneralRotor(const GeneralRotor& rotor, int planes) {
    RotorData three;
    three.massKg = rotor.massKg;
    three.speedRpm = rotor.speedRpm;
    three.gradeMmPerS = rotor.gradeMmPerS;
    three.radiusMm = {1.0, 1.0, 1.0};
    if (auto problem = CheckRotor(three))
        return problem;
    if (rotor.radiusMm.size() != static_cast<std::size_t>(planes))
        return "the radius is needed for each of the " + std::to_string(planes) + " planes";
    for (const double r : rotor.radiusMm) {
        if (!Positive(r))
            return std::string("every plane's radius must be a positive number of millimetres");
    }
    if (rotor.planeShares) {
        if (rotor.planeShares->size() != static_cast<std::size_t>(planes))
            return "a share is needed for each of the " + std::to_string(planes) + " planes";
        double sum = 0.0;
        for (const double s : *rotor.planeShares) {
            // A single share of 0 is allowed; only a sum of 0 is refused.
            if (!std::isfinite(s) || s < 0.0)
                return std::string("a plane's share must be a number of at least 0");
            sum += s;
        }
        // Finite shares can still add up to infinity, so the sum is tested as well.
        if (!(sum > 0.0) || !std::isfinite(sum))
            return std::string("the planes' shares must not all be 0");
    }
    return std::nullopt;
}

// The speed is the divisor, so CheckGeneralRotor has to come first. Doubling the speed halves the
// permissible unbalance.
double PermissibleUnbalance(const GeneralRotor& rotor) {
    return IsoUnbalanceConstant * rotor.gradeMmPerS * rotor.massKg / rotor.speedRpm;
}

std::vector<double> PlaneAllowances(const GeneralRotor& rotor) {
    // A share of 1 per plane means equal shares: only their proportions count, so they need not
    // add up to 1.
    const std::vector<double> equal(rotor.radiusMm.size(), 1.0);
    return ShareAllowances(PermissibleUnbalance(rotor), rotor.planeShares.value_or(equal));
}

GeneralTolerance JudgeGeneralTolerance(const GeneralJob& job, const Eigen::VectorXcd& check,
                                       const GeneralRotor& rotor, const AdviceSettings& settings,
                                       std::uint64_t seed, int draws) {
    GeneralTolerance t;
    t.permissibleGmm = PermissibleUnbalance(rotor);
    t.draws = draws;
    const auto planes = static_cast<std::size_t>(job.planes);
    const std::vector<double> allowance = PlaneAllowances(rotor);
    DrawSolver solver(job);
    // The solver keeps the last table it was given. The measured residual is therefore solved
    // here, before the draws below replace the table.
    solver.Table(ReadingsOf(job, std::nullopt).runs);
    Eigen::VectorXcd x;
    const bool solved = solver.Cancel(LessSlowRoll(job, check), x);

    std::vector<std::vector<double>> sample(planes);
    // A negative count would turn into a huge size when cast, so it is raised to 0 first.
    for (std::vector<double>& s : sample)
        s.reserve(static_cast<std::size_t>(std::max(draws, 0)));
    GeneralCopies copies(job, check, settings, seed);
    GeneralReadings copy;
    Eigen::VectorXcd vibration, w;
    for (int draw = 0; draw < draws; ++draw) {
        copies.Next(copy);
        solver.Table(copy.runs);
        vibration = copy.check;
        if (copy.slowRoll.size() > 0)
            vibration -= copy.slowRoll;
        if (!solver.Cancel(vibration, w)) {
            ++t.singularDraws;
            continue;
        }
        // The residual is the opposite of the cancelling weight, so both have the same magnitude:
        // 2 g at 150 mm is 300 g·mm.
        for (std::size_t k = 0; k < planes; ++k)
            sample[k].push_back(std::abs(w(static_cast<Eigen::Index>(k))) * rotor.radiusMm[k]);
    }
    const bool tolerance = IsTolerance(t.permissibleGmm);
    for (std::size_t k = 0; k < planes; ++k) {
        PlaneTolerance p;
        p.permissibleGmm = allowance[k];
        // An unsolvable table leaves 0 here, which is no sign of a balanced plane. The verdict
        // below rests on the range from the draws, not on this figure.
        p.residualGmm =
            solved ? std::abs(x(static_cast<Eigen::Index>(k))) * rotor.radiusMm[k] : 0.0;
        // The sample holds only the draws that were solved, so the count of the others goes along
        // with it.
        const RangeOfDraws range = PercentileRange(sample[k], t.singularDraws);
        p.residualLowGmm = range.low;
        p.residualHighGmm = range.high;
        p.verdict = PlaneVerdict(tolerance, p.residualLowGmm, p.residualHighGmm, allowance[k]);
        t.planes.push_back(p);
    }
    t.verdict = JobVerdict(tolerance, t.planes);
    return t;
}

double GeneralCheckMisfit(const GeneralJob& job, const Eigen::MatrixXcd& table,
                          const Eigen::VectorXcd& onRotor, const Eigen::VectorXcd& check,
                          const AdviceSettings& settings) {
    const Eigen::VectorXcd share = TableMap(job).transpose() * onRotor; // a(r)
    // Written out in readings, the prediction is (1 − Σa)·V(0) + Σ a(r)·V(r). With one plane, a
    // trial of 10 g and 20 g on the rotor at the same angle, a is 2 and the prediction is 2·V(1) −
    // V(0), so the reference has share −1.
    const std::complex<double> referenceShare = 1.0 - share.sum();
    const Eigen::VectorXcd& reference = job.runs.front().readings;
    const Eigen::VectorXcd predicted = reference + table * onRotor;
    const double s2 = RelativeReadingVariance(settings.accuracy) +
                      RelativeReadingVariance(settings.repeatability);
    // Takes over when the variance is 0 or nearly so, as with perfect accuracy. A difference of
    // 1e-12 of the reference's norm then adds 1 to the misfit, so rounding alone does not make a
    // run unexplained.
    const double floor = 1e-24 * std::max(reference.squaredNorm(), 1e-300);
    double misfit = 0.0;
    for (Eigen::Index i = 0; i < check.size(); ++i) {
        double spread = std::norm(referenceShare) * std::norm(reference(i)) + std::norm(check(i));
        // Share r belongs to run r + 1, because run 0 is the reference and was counted above.
        for (Eigen::Index r = 0; r < share.size(); ++r)
            spread += std::norm(share(r)) *
                      std::norm(job.runs[static_cast<std::size_t>(r) + 1].readings(i));
        misfit += std::norm(check(i) - predicted(i)) / std::max(s2 * spread, floor);
    }
    return misfit;
}

// The limit grows with the number of readings: about 3.00 for one reading (−ln 0.05) and about
// 6.30 for three.
double GeneralRejectLimit(int readings) {
    // P(X > x) falls from 1 to 0 as x grows: halve the interval until it is a double apart.
    const auto upper = [readings](double x) {
        double term = std::exp(-x);
        double sum = term;
        for (int j = 1; j < readings; ++j) {
            // Each term comes from the one before it, which avoids powers and factorials that
            // would overflow for many readings.
            term *= x / j;
            sum += term;
        }
        return sum;
    };
    double low = 0.0;
    // The distribution has mean M and standard deviation √M, so the 95 % point lies far below this
    // end. For three readings the search starts on 0 to about 87.6.
    double high = readings + 20.0 * std::sqrt(static_cast<double>(readings)) + 50.0;
    for (int step = 0; step < 200 && high - low > 1e-12 * high; ++step) {
        const double middle = 0.5 * (low + high);
        (upper(middle) > 0.05 ? low : high) = middle;
    }
    return 0.5 * (low + high);
}

Eigen::VectorXcd AdvisedGeneralWeights(const GeneralOutcome& outcome,
                                       const AdviceSettings& settings, const PlanePlaces& places) {
    // With no positions or steps anywhere, the exact correction is returned untouched, without a
    // round trip through grams and degrees.
    if (!settings.positions && !settings.weightStep && places.positions.empty() &&
        places.weightSteps.empty())
        return outcome.correction;
    Eigen::VectorXcd w = Eigen::VectorXcd::Zero(outcome.correction.size());
    for (Eigen::Index k = 0; k < w.size(); ++k) {
        const auto at = static_cast<std::size_t>(k);
        const AdviceSettings own = PlaneSettings(settings, places, static_cast<int>(k));
        // A plane without positions or a step takes its exact weight.
        if (!own.positions && !own.weightStep) {
            w(k) = outcome.correction(k);
            continue;
        }
        // A plane's pieces add up as vectors. The angle enters negated, as in WeightsOnRotor, so 3
        // g at 90° becomes −3i; the other sign would mirror the weights against the table.
        for (const FittedWeight& piece :
             GeneralPieces(outcome.grams[at], outcome.angleDegrees[at], own))
            w(k) += std::polar(piece.mass, -piece.angleDegrees / DegreesPerRadian);
    }
    return w;
}

GeneralCheck JudgeGeneralCheckRun(const GeneralJob& job, const GeneralOutcome& outcome,
                                  const Eigen::VectorXcd& onRotor, const Eigen::VectorXcd& check,
                                  const std::optional<GeneralRotor>& rotor,
                                  const AdviceSettings& settings, int toleranceDraws,
                                  int trimDraws) {
    GeneralCheck c;
    const Eigen::VectorXcd& reference = job.runs.front().readings;
    // Uses the weights really on the rotor, which may be rounded pieces, and so the prediction
    // need not be the smallest vibration the job could reach.
    const Eigen::VectorXcd effect = outcome.table * onRotor;
    c.predicted = reference + effect;
    c.measured = check;
    if (rotor)
        c.tolerance =
            JudgeGeneralTolerance(job, check, *rotor, settings, ToleranceSeed, toleranceDraws);
    c.misfit = GeneralCheckMisfit(job, outcome.table, onRotor, check, settings);
    c.misfitLimit = GeneralRejectLimit(static_cast<int>(check.size()));
    c.unexplained = c.misfit > c.misfitLimit;
    const double readingError = ReadingRelativeError(CombinedAccuracy(settings));
    c.weightsMissing = LikeReference(reference, effect, check, readingError);

    const Eigen::VectorXcd present = LessSlowRoll(job, check);
    const std::optional<Eigen::VectorXcd> add =
        CancellingWeights(outcome.table, present, job.tolerances);
    // Missing weights take precedence over a missing solution: a trim worked out from this run
    // would assume weights that had no visible effect.
    if (c.weightsMissing)
        c.noTrim = NoTrimReason::WeightsMissing;
    else if (!add)
        c.noTrim = NoTrimReason::NoSolution;
    // The draws are made only when there is a trim to judge; otherwise trimSpread stays empty and
    // TrimExpectedToHelp is told so.
    if (!c.noTrim)
        c.trimSpread =
            SampleGeneralTrimSpread(job, outcome.table, present, check, settings, trimDraws);
    const double base = LessSlowRoll(job, reference).norm();
    // Vibration left as a percentage of the reference, both less the slow roll: 2 against 8 gives
    // 25. A reference of 0 gives infinity and avoids the division.
    const double presentPercent = base > 0.0 ? present.norm() / base * 100.0 : INFINITY;
    c.trimHelps = TrimExpectedToHelp(presentPercent, readingError, c.trimSpread);

    CheckFindings findings;
    if (c.tolerance)
        findings.verdict = c.tolerance->verdict;
    findings.unexplained = c.unexplained;
    findings.weightsMissing = c.weightsMissing;
    findings.trimHelps = c.trimHelps;
    c.nextStep = DecideNextStep(findings);
    // The trim is handed out only when it is the next step. Otherwise its percentiles are dropped
    // too, while trimHelps and noTrim remain to tell why.
    if (c.nextStep == NextStep::Trim)
        c.trim = add;
    else
        c.trimSpread.reset();
    return c;
}

} // namespace rotekar::advice
