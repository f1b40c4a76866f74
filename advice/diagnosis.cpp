#include "diagnosis.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "polar.h"

namespace rotekar::advice {

namespace {

struct ReadingPlace {
    std::function<Complex&(JobReadings&)> at;
    bool trialRun = false; // one of the readings the table's trial runs consist of
};

// Every reading a prediction is made of, as a place in a copy of the readings.
std::vector<ReadingPlace> ReadingPlaces(const JobReadings& readings) {
    std::vector<ReadingPlace> places;
    for (int p = 0; p < PlaneCount; ++p) {
        places.push_back({[p](JobReadings& r) -> Complex& { return r.runOne(p); }, false});
        if (!readings.ownTrialRuns)
            places.push_back({[p](JobReadings& r) -> Complex& { return r.tableRunOne(p); }, true});
        for (int k = 0; k < PlaneCount; ++k)
            places.push_back(
                {[p, k](JobReadings& r) -> Complex& { return r.trialRuns[k](p); }, true});
    }
    return places;
}

// The misfit a candidate is compared by: a fitted parameter takes up the reading errors along
// its own direction, so it pays for them (FittedPenalty, diagnosis.h).
double Score(const MistakeFit& f) {
    return f.misfit + (HasFittedParameter(f.mistake.cause) ? FittedPenalty : 0.0);
}

} // namespace

std::string_view CauseKey(Cause cause) {
    switch (cause) {
    case Cause::None:
        return "none";
    case Cause::AnglesMirrored:
        return "angles_mirrored";
    case Cause::WrongPlane:
        return "wrong_plane";
    case Cause::SensorReversed:
        return "sensor_reversed";
    case Cause::TrialWeightLeft:
        return "trial_weight_left";
    case Cause::WeightScale:
        return "weight_scale";
    case Cause::ReferenceShift:
        return "reference_shift";
    }
    return "none";
}

bool HasFittedParameter(Cause cause) {
    return cause == Cause::WeightScale || cause == Cause::ReferenceShift;
}

std::vector<Mistake> CandidateMistakes(const JobReadings& readings) {
    std::vector<Mistake> m;
    m.push_back({Cause::AnglesMirrored, -1, -1});
    m.push_back({Cause::WrongPlane, 0, 1});
    m.push_back({Cause::WrongPlane, 1, 2});
    m.push_back({Cause::WrongPlane, 0, 2});
    for (int d = 0; d < PlaneCount; ++d)
        m.push_back({Cause::SensorReversed, d, -1});
    if (readings.ownTrialRuns) {
        for (int k = 0; k < PlaneCount; ++k)
            m.push_back({Cause::TrialWeightLeft, k, -1});
    }
    for (int k = 0; k < PlaneCount; ++k)
        m.push_back({Cause::WeightScale, k, -1});
    m.push_back({Cause::ReferenceShift, -1, -1});
    return m;
}

ComplexVector WeightsUnder(const Mistake& mistake, const JobReadings& readings,
                           const ComplexVector& fitted) {
    ComplexVector w = fitted;
    switch (mistake.cause) {
    case Cause::AnglesMirrored:
        w = fitted.conjugate();
        break;
    case Cause::WrongPlane:
        std::swap(w(mistake.plane), w(mistake.otherPlane));
        break;
    case Cause::TrialWeightLeft:
        w(mistake.plane) += readings.trialMass[mistake.plane];
        break;
    case Cause::WeightScale:
        w(mistake.plane) *= mistake.scale;
        break;
    case Cause::None:
    case Cause::SensorReversed:
    case Cause::ReferenceShift:
        break;
    }
    return w;
}

JobReadings ReadingsUnder(const Mistake& mistake, const JobReadings& readings) {
    JobReadings r = readings;
    if (mistake.cause == Cause::SensorReversed)
        r.runOne(mistake.plane) = -r.runOne(mistake.plane);
    return r;
}

ComplexVector PredictUnder(const Mistake& mistake, const JobReadings& readings,
                           const ComplexVector& fitted) {
    const JobReadings truth = ReadingsUnder(mistake, readings);
    const ComplexVector p = truth.runOne + TableOf(truth) * WeightsUnder(mistake, readings, fitted);
    if (mistake.cause == Cause::ReferenceShift)
        return p * std::polar(1.0, mistake.angleDegrees / DegreesPerRadian);
    return p;
}

Mistake FitParameter(const Mistake& candidate, const JobReadings& readings,
                     const ComplexVector& fitted, const ComplexVector& check,
                     const MistakeFit& correct) {
    Mistake m = candidate;
    const ComplexVector& p = correct.predicted;
    if (m.cause == Cause::WeightScale) {
        // P(k) = P(none) + (k − 1)·a, a = C(·, p)·F(p): weighted least squares for real k.
        const ComplexVector a = TableOf(readings).col(m.plane) * fitted(m.plane);
        double across = 0.0, along = 0.0;
        for (int d = 0; d < PlaneCount; ++d) {
            across += std::real(std::conj(a(d)) * (check(d) - p(d))) / correct.variance(d);
            along += std::norm(a(d)) / correct.variance(d);
        }
        // A weight acting the other way round is no scale: k stays above a tenth.
        m.scale = along > 0.0 ? std::max(1.0 + across / along, MinimumScale) : 1.0;
    } else if (m.cause == Cause::ReferenceShift) {
        Complex sum = 0.0;
        for (int d = 0; d < PlaneCount; ++d)
            sum += std::conj(p(d)) * check(d) / correct.variance(d);
        m.angleDegrees = std::abs(sum) > 0.0 ? std::arg(sum) * DegreesPerRadian : 0.0;
    }
    return m;
}

MistakeFit FitMistake(const Mistake& mistake, const JobReadings& readings,
                      const ComplexVector& fitted, const ComplexVector& check,
                      const Accuracy& accuracy, const Accuracy& repeatability) {
    MistakeFit fit;
    fit.mistake = mistake;
    fit.predicted = PredictUnder(mistake, readings, fitted);

    // Doubling one reading adds exactly its term ∂P/∂V_r · V_r.
    Eigen::Vector3d spread, tableExact;
    for (int d = 0; d < PlaneCount; ++d)
        spread(d) = std::norm(check(d));
    tableExact = spread;
    for (const ReadingPlace& place : ReadingPlaces(readings)) {
        JobReadings copy = readings;
        place.at(copy) *= 2.0;
        const ComplexVector term = PredictUnder(mistake, copy, fitted) - fit.predicted;
        spread += term.cwiseAbs2();
        if (!place.trialRun)
            tableExact += term.cwiseAbs2();
    }
    // At one sensor each run contributes one reading, so a factor common to the run adds
    // its variance to that reading's own.
    const double s2 = RelativeReadingVariance(accuracy) + RelativeReadingVariance(repeatability);
    // A floor far below any reading error keeps an exact zero from dividing.
    const double floor = 1e-24 * std::max(readings.runOne.squaredNorm(), 1e-300);
    for (int d = 0; d < PlaneCount; ++d) {
        fit.variance(d) = std::max(s2 * spread(d), floor);
        fit.misfit += std::norm(check(d) - fit.predicted(d)) / fit.variance(d);
        fit.misfitTableExact +=
            std::norm(check(d) - fit.predicted(d)) / std::max(s2 * tableExact(d), floor);
    }
    return fit;
}

double Separation(const MistakeFit& candidate, const MistakeFit& correct) {
    double sum = 0.0;
    for (int d = 0; d < PlaneCount; ++d)
        sum += std::norm(candidate.predicted(d) - correct.predicted(d)) / correct.variance(d);
    return std::sqrt(sum);
}

bool Tells(const MistakeFit& candidate, const MistakeFit& correct) {
    const double gain = correct.misfit - candidate.misfit;
    if (!(gain > 0.0))
        return false;
    // A fitted parameter: the likelihood ratio, g ~ χ²₁/2 without the mistake.
    if (HasFittedParameter(candidate.mistake.cause))
        return gain >= FittedGainLimit;
    // Without the mistake, gain = (|r|² − |r − Δ|²)/σ² (r the residual of correct placement)
    // is normal with mean −δ² and variance 2δ².
    const double delta = candidate.separation;
    return gain + delta * delta >= FalseAlarmZ * std::sqrt(2.0) * delta;
}

namespace {

// Σ_d |r(d) − c·a(d)|²/σ²(d) at the weighted least-squares complex c: what of `r` no change of
// the whole table, a = C·F times one factor, accounts for.
double OffTableChange(const JobReadings& readings, const ComplexVector& fitted,
                      const ComplexVector& r, const MistakeFit& correct) {
    const ComplexVector a = TableOf(readings) * fitted;
    Complex across = 0.0;
    double along = 0.0;
    for (int d = 0; d < PlaneCount; ++d) {
        across += std::conj(a(d)) * r(d) / correct.variance(d);
        along += std::norm(a(d)) / correct.variance(d);
    }
    const Complex change = along > 0.0 ? across / along : Complex(0.0);
    double misfit = 0.0;
    for (int d = 0; d < PlaneCount; ++d)
        misfit += std::norm(r(d) - change * a(d)) / correct.variance(d);
    return misfit;
}

// χ² of P(none) + (c − 1)·C·F, c fitted.
double TableChangeMisfit(const JobReadings& readings, const ComplexVector& fitted,
                         const ComplexVector& check, const MistakeFit& correct) {
    return OffTableChange(readings, fitted, check - correct.predicted, correct);
}

} // namespace

double TableChangeSeparation(const MistakeFit& candidate, const JobReadings& readings,
                             const ComplexVector& fitted, const MistakeFit& correct) {
    return std::sqrt(
        OffTableChange(readings, fitted, candidate.predicted - correct.predicted, correct));
}

Diagnosis Diagnose(const JobReadings& readings, const ComplexVector& fitted,
                   const ComplexVector& check, const Accuracy& accuracy,
                   const Accuracy& repeatability) {
    Diagnosis result;
    result.correct = FitMistake({}, readings, fitted, check, accuracy, repeatability);
    for (const Mistake& candidate : CandidateMistakes(readings)) {
        const Mistake m = FitParameter(candidate, readings, fitted, check, result.correct);
        MistakeFit f = FitMistake(m, readings, fitted, check, accuracy, repeatability);
        f.separation = Separation(f, result.correct);
        result.fits.push_back(std::move(f));
    }

    // The likelier explanation wins, among the mistakes the check run can tell apart from
    // correct placement at all.
    result.tableChangeMisfit = TableChangeMisfit(readings, fitted, check, result.correct);
    const MistakeFit* best = nullptr;
    for (const MistakeFit& f : result.fits) {
        // One weight's scale only where it explains more than the whole table's change.
        if (f.mistake.cause == Cause::WeightScale && !(f.misfit < result.tableChangeMisfit))
            continue;
        if (Tells(f, result.correct) && f.misfit <= AcceptLimit &&
            (best == nullptr || Score(f) < Score(*best)))
            best = &f;
    }
    if (best != nullptr)
        result.named = best->mistake;
    else
        result.unexplained = result.correct.misfit > RejectLimit;
    return result;
}

} // namespace rotekar::advice
