#include "diagnosis.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace rotekar::advice {

namespace {

// Every reading a prediction is made of, as a place in a copy of the readings.
std::vector<std::function<Complex&(JobReadings&)>> ReadingPlaces(const JobReadings& readings) {
    std::vector<std::function<Complex&(JobReadings&)>> places;
    for (int p = 0; p < PlaneCount; ++p) {
        places.push_back([p](JobReadings& r) -> Complex& { return r.runOne(p); });
        if (!readings.ownTrialRuns)
            places.push_back([p](JobReadings& r) -> Complex& { return r.tableRunOne(p); });
        for (int k = 0; k < PlaneCount; ++k)
            places.push_back([p, k](JobReadings& r) -> Complex& { return r.trialRuns[k](p); });
    }
    return places;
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
    }
    return "none";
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
    case Cause::None:
    case Cause::SensorReversed:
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
    return truth.runOne + TableOf(truth) * WeightsUnder(mistake, readings, fitted);
}

MistakeFit FitMistake(const Mistake& mistake, const JobReadings& readings,
                      const ComplexVector& fitted, const ComplexVector& check,
                      const Accuracy& accuracy, const Accuracy& repeatability) {
    MistakeFit fit;
    fit.mistake = mistake;
    fit.predicted = PredictUnder(mistake, readings, fitted);

    // Doubling one reading adds exactly its term ∂P/∂V_r · V_r.
    Eigen::Vector3d spread;
    for (int d = 0; d < PlaneCount; ++d)
        spread(d) = std::norm(check(d));
    for (const auto& place : ReadingPlaces(readings)) {
        JobReadings copy = readings;
        place(copy) *= 2.0;
        const ComplexVector term = PredictUnder(mistake, copy, fitted) - fit.predicted;
        spread += term.cwiseAbs2();
    }
    // At one sensor each run contributes one reading, so a factor common to the run adds
    // its variance to that reading's own.
    const double s2 = RelativeReadingVariance(accuracy) + RelativeReadingVariance(repeatability);
    // A floor far below any reading error keeps an exact zero from dividing.
    const double floor = 1e-24 * std::max(readings.runOne.squaredNorm(), 1e-300);
    for (int d = 0; d < PlaneCount; ++d) {
        fit.variance(d) = std::max(s2 * spread(d), floor);
        fit.misfit += std::norm(check(d) - fit.predicted(d)) / fit.variance(d);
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
    // Without the mistake, gain = (|r|² − |r − Δ|²)/σ² (r the residual of correct placement)
    // is normal with mean −δ² and variance 2δ².
    const double delta = candidate.separation;
    return gain + delta * delta >= FalseAlarmZ * std::sqrt(2.0) * delta;
}

Diagnosis Diagnose(const JobReadings& readings, const ComplexVector& fitted,
                   const ComplexVector& check, const Accuracy& accuracy,
                   const Accuracy& repeatability) {
    Diagnosis result;
    result.correct = FitMistake({}, readings, fitted, check, accuracy, repeatability);
    for (const Mistake& m : CandidateMistakes(readings)) {
        MistakeFit f = FitMistake(m, readings, fitted, check, accuracy, repeatability);
        f.separation = Separation(f, result.correct);
        result.fits.push_back(std::move(f));
    }

    // The likelier explanation wins, among the mistakes the check run can tell apart from
    // correct placement at all.
    const MistakeFit* best = nullptr;
    for (const MistakeFit& f : result.fits) {
        if (Tells(f, result.correct) && f.misfit <= AcceptLimit &&
            (best == nullptr || f.misfit < best->misfit))
            best = &f;
    }
    if (best != nullptr)
        result.named = best->mistake;
    else
        result.unexplained = result.correct.misfit > RejectLimit;
    return result;
}

} // namespace rotekar::advice
