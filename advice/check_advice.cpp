#include "check_advice.h"

#include <cmath>

#include "polar.h"

namespace rotekar::advice {

std::array<double, PlaneCount> TrialUnits(const AdviceSettings& settings) {
    return settings.trialGrams ? *settings.trialGrams
                               : std::array<double, PlaneCount>{100.0, 100.0, 100.0};
}

ComplexVector AdvisedWeights(const JobOutcome& outcome, const std::optional<JobAdvice>& advice,
                             const AdviceSettings& settings) {
    ComplexVector w = ComplexVector::Zero();
    if (advice && advice->weights) {
        for (int k = 0; k < PlaneCount; ++k) {
            for (const FittedWeight& p : (*advice->weights)[k].fitted)
                w(k) += std::polar(p.mass, -p.angleDegrees / DegreesPerRadian);
        }
        return w;
    }
    const std::array<double, PlaneCount> unit = TrialUnits(settings);
    for (int k = 0; k < PlaneCount; ++k) {
        if (outcome.status == JobStatus::Results && outcome.result.hasAngle[k])
            w(k) = std::polar(outcome.result.mass[k] / 100.0 * unit[k],
                              -outcome.result.angle[k] / DegreesPerRadian);
    }
    return w;
}

bool CheckRunLikeRunOne(const JobReadings& readings, const ComplexVector& fitted,
                        const ComplexVector& check, double readingError) {
    const ComplexVector effect = TableOf(readings) * fitted;
    bool effectShows = false;
    for (int d = 0; d < PlaneCount; ++d) {
        const double band = readingError * (std::abs(check(d)) + std::abs(readings.runOne(d)));
        if (!(std::abs(check(d) - readings.runOne(d)) <= band))
            return false;
        effectShows = effectShows || std::abs(effect(d)) > 2.0 * band;
    }
    return effectShows;
}

namespace {

bool Finite(const MassCorrection& add) {
    for (const double mass : add.mass) {
        if (!std::isfinite(mass))
            return false;
    }
    return true;
}

} // namespace

CheckAdvice AdviseCheckRun(const JobReadings& readings, const ComplexVector& fitted,
                           const ComplexVector& check, const std::optional<RotorData>& rotor,
                           bool tablePerGram, const Accuracy& accuracy,
                           const Accuracy& repeatability) {
    CheckAdvice a;
    a.accuracy = accuracy;
    a.repeatability = repeatability;
    a.planes = CompareCheckRun(readings.runOne, TableOf(readings), fitted, check);
    a.diagnosis = Diagnose(readings, fitted, check, accuracy, repeatability);
    // The unbalance left is judged on the readings as they truly were: a sensor reversed in
    // run 1 spoils the recorded table's row, and with it the residual and the verdict.
    if (rotor && tablePerGram)
        a.tolerance = JudgeTolerance(ReadingsUnder(a.diagnosis.named, readings), check, *rotor,
                                     accuracy, ToleranceSeed, ToleranceDraws, repeatability);
    a.trim = PlanTrim(readings, fitted, check, a.diagnosis);
    AdviceSettings errors;
    errors.accuracy = accuracy;
    errors.repeatability = repeatability;
    const double readingError = ReadingRelativeError(CombinedAccuracy(errors));
    const bool weightsMissing = CheckRunLikeRunOne(readings, fitted, check, readingError);
    if (weightsMissing)
        a.noTrim = NoTrimReason::WeightsMissing;
    else if (!a.trim.add || !Finite(*a.trim.add))
        a.noTrim = NoTrimReason::NoSolution;
    if (!a.noTrim)
        a.trimSpread = SampleTrimSpread(readings, fitted, check, a.diagnosis, a.trim, accuracy,
                                        TrimSpreadSeed, TrimSpreadDraws, repeatability);
    const double runOne = readings.runOne.norm();
    const double present = runOne > 0.0 ? a.trim.afterMove.norm() / runOne * 100.0 : INFINITY;
    a.trimHelps = TrimExpectedToHelp(present, readingError, a.trimSpread);
    CheckFindings findings;
    if (a.tolerance)
        findings.verdict = a.tolerance->verdict;
    findings.cause = a.diagnosis.named.cause;
    findings.unexplained = a.diagnosis.unexplained;
    findings.weightsMissing = weightsMissing;
    findings.trimHelps = a.trimHelps;
    a.nextStep = DecideNextStep(findings);
    // Weights are offered for the trim only: after a mistake the check run they would come
    // from is spoiled, and within tolerance or beyond what the readings tell they change
    // nothing worth a run.
    if (a.nextStep != NextStep::Trim) {
        a.trim.add.reset();
        a.trim.addVector = ComplexVector::Zero();
        a.trimSpread.reset();
    }
    return a;
}

} // namespace rotekar::advice
