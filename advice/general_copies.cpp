#include "general_copies.h"

#include <cmath>
#include <complex>
#include <span>

#include "polar.h"

namespace rotekar::advice {

GeneralReadings ReadingsOf(const GeneralJob& job, const std::optional<Eigen::VectorXcd>& check) {
    GeneralReadings r;
    const Eigen::Index m = job.runs.front().readings.size();
    r.runs.resize(m, static_cast<Eigen::Index>(job.runs.size()));
    for (std::size_t k = 0; k < job.runs.size(); ++k)
        r.runs.col(static_cast<Eigen::Index>(k)) = job.runs[k].readings;
    if (job.slowRoll)
        r.slowRoll = *job.slowRoll;
    if (check)
        r.check = *check;
    return r;
}

GeneralCopies::GeneralCopies(const GeneralJob& job, const std::optional<Eigen::VectorXcd>& check,
                             const AdviceSettings& settings, std::uint64_t seed)
    : readings_(ReadingsOf(job, check)),
      amplitudeShare_(settings.accuracy.amplitudePercent / 100.0),
      phaseShift_(settings.accuracy.phaseDegrees / DegreesPerRadian),
      runAmplitudeShare_(settings.repeatability.amplitudePercent / 100.0),
      runPhaseShift_(settings.repeatability.phaseDegrees / DegreesPerRadian),
      withRuns_(runAmplitudeShare_ != 0.0 || runPhaseShift_ != 0.0), numbers_(seed) {
    const auto runs = static_cast<std::size_t>(readings_.runs.cols()) +
                      (readings_.slowRoll.size() > 0 ? 1 : 0) +
                      (readings_.check.size() > 0 ? 1 : 0);
    const auto m = static_cast<std::size_t>(readings_.runs.rows());
    drawn_.resize(2 * runs * m + (withRuns_ ? 2 * runs : 0));
}

template <typename From, typename To>
void GeneralCopies::Perturb(const From& from, To&& to, const double*& numbers) const {
    for (Eigen::Index i = 0; i < from.size(); ++i) {
        const double factor = 1.0 + amplitudeShare_ * numbers[0];
        const double shift = phaseShift_ * numbers[1];
        to(i) = from(i) * factor * std::polar(1.0, shift);
        numbers += 2;
    }
}

template <typename To> void GeneralCopies::Common(To&& run, const double*& numbers) const {
    run *= (1.0 + runAmplitudeShare_ * numbers[0]) * std::polar(1.0, runPhaseShift_ * numbers[1]);
    numbers += 2;
}

void GeneralCopies::Next(GeneralReadings& copy) {
    numbers_.Take(drawn_);
    const double* numbers = drawn_.data();
    copy.runs.resize(readings_.runs.rows(), readings_.runs.cols());
    copy.slowRoll.resize(readings_.slowRoll.size());
    copy.check.resize(readings_.check.size());
    for (Eigen::Index r = 0; r < readings_.runs.cols(); ++r)
        Perturb(readings_.runs.col(r), copy.runs.col(r), numbers);
    Perturb(readings_.slowRoll, copy.slowRoll, numbers);
    Perturb(readings_.check, copy.check, numbers);
    if (!withRuns_)
        return;
    for (Eigen::Index r = 0; r < copy.runs.cols(); ++r)
        Common(copy.runs.col(r), numbers);
    if (copy.slowRoll.size() > 0)
        Common(copy.slowRoll, numbers);
    if (copy.check.size() > 0)
        Common(copy.check, numbers);
}

} // namespace rotekar::advice
