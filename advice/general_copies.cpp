/*
 * Makes perturbed copies of a job's readings from one seeded stream of numbers. The constructor
 * sizes the buffers once for the runs present; Next refills them, works out all sines and cosines
 * together and multiplies each reading by its factor. A running index ties each reading, and after
 * them each run, to its pair of numbers, so the copying must follow the order of the buffers.
 */
#include "general_copies.h"

#include <algorithm>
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
    // A slow roll or check run that is absent keeps size 0, which is how GeneralCopies tells that
    // there is none.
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
    // Two numbers per reading, and two per run with a repeatability. Four runs and a slow roll
    // with 3 readings each take 30, or 40 with a repeatability.
    drawn_.resize(2 * runs * m + (withRuns_ ? 2 * runs : 0));
    angles_.resize(drawn_.size() / 2);
    sines_.resize(angles_.size());
    cosines_.resize(angles_.size());
}

template <typename From, typename To>
void GeneralCopies::Perturb(const From& from, To&& to, std::size_t& at) const {
    for (Eigen::Index i = 0; i < from.size(); ++i, ++at) {
        const double factor = 1.0 + amplitudeShare_ * drawn_[2 * at];
        to(i) = from(i) * factor * std::complex<double>(cosines_[at], sines_[at]);
    }
}

// One complex factor for the whole run keeps the ratios between its readings, unlike Perturb,
// which moves each reading on its own.
template <typename To> void GeneralCopies::Common(To&& run, std::size_t& at) const {
    run *= (1.0 + runAmplitudeShare_ * drawn_[2 * at]) *
           std::complex<double>(cosines_[at], sines_[at]);
    ++at;
}

void GeneralCopies::Next(GeneralReadings& copy) {
    numbers_.Take(drawn_);
    // Every reading's phase shift, then every run's, turned into sines and cosines together.
    const auto readings = static_cast<std::size_t>(
        readings_.runs.size() + readings_.slowRoll.size() + readings_.check.size());
    // Odd places hold the phase numbers, even places the amplitude numbers. Entries from
    // `readings` on belong to whole runs and take the repeatability's shift.
    for (std::size_t j = 0; j < angles_.size(); ++j)
        angles_[j] = (j < readings ? phaseShift_ : runPhaseShift_) * drawn_[2 * j + 1];
    SinCos(angles_, sines_, cosines_, std::max(std::fabs(phaseShift_), std::fabs(runPhaseShift_)));
    copy.runs.resize(readings_.runs.rows(), readings_.runs.cols());
    copy.slowRoll.resize(readings_.slowRoll.size());
    copy.check.resize(readings_.check.size());
    std::size_t at = 0;
    for (Eigen::Index r = 0; r < readings_.runs.cols(); ++r)
        Perturb(readings_.runs.col(r), copy.runs.col(r), at);
    Perturb(readings_.slowRoll, copy.slowRoll, at);
    Perturb(readings_.check, copy.check, at);
    if (!withRuns_)
        return;
    // The index has now passed every reading and stands at the first run's pair.
    for (Eigen::Index r = 0; r < copy.runs.cols(); ++r)
        Common(copy.runs.col(r), at);
    // Common moves the index on even for an empty run, so without this test the check run would
    // take the wrong pair. Perturb needs no such test, as it does nothing on an empty vector.
    if (copy.slowRoll.size() > 0)
        Common(copy.slowRoll, at);
    if (copy.check.size() > 0)
        Common(copy.check, at);
}

} // namespace rotekar::advice
