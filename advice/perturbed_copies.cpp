#include "perturbed_copies.h"

#include <cmath>
#include <span>

#include "polar.h"

namespace rotekar::advice {

PerturbedCopies::PerturbedCopies(const JobReadings& readings, const ComplexVector& check,
                                 const Accuracy& accuracy, std::uint64_t seed)
    : readings_(readings), amplitudeShare_(accuracy.amplitudePercent / 100.0),
      phaseShift_(accuracy.phaseDegrees / DegreesPerRadian), numbers_(seed) {
    const auto add = [&](const ComplexVector& v) {
        for (int p = 0; p < PlaneCount; ++p)
            order_.push_back(v(p));
    };
    add(readings.runOne);
    if (!readings.ownTrialRuns)
        add(readings.tableRunOne);
    for (const ComplexVector& run : readings.trialRuns)
        add(run);
    add(check);
    const std::size_t perBlock = order_.size() * DrawBlock;
    drawn_.resize(2 * perBlock);
    angle_.resize(perBlock);
    sine_.resize(perBlock);
    cosine_.resize(perBlock);
    copies_.resize(perBlock);
}

void PerturbedCopies::MakeBlock() {
    numbers_.Take(drawn_);
    const std::size_t count = angle_.size();
    for (std::size_t i = 0; i < count; ++i)
        angle_[i] = phaseShift_ * drawn_[2 * i + 1];
    SinCos(angle_, sine_, cosine_, std::fabs(phaseShift_));
    for (std::size_t i = 0; i < count; ++i) {
        // As PerturbReading: v·(1 + a), then turned by b.
        const Complex v = order_[i % order_.size()];
        const double factor = 1.0 + amplitudeShare_ * drawn_[2 * i];
        const double re = v.real() * factor;
        const double im = v.imag() * factor;
        copies_[i] = {re * cosine_[i] - im * sine_[i], re * sine_[i] + im * cosine_[i]};
    }
    next_ = 0;
}

void PerturbedCopies::Next(JobReadings& copy, ComplexVector& checkCopy) {
    if (next_ == DrawBlock)
        MakeBlock();
    const Complex* v = copies_.data() + next_ * order_.size();
    ++next_;
    const auto take = [&](ComplexVector& out) {
        for (int p = 0; p < PlaneCount; ++p)
            out(p) = *v++;
    };
    copy = readings_;
    take(copy.runOne);
    if (readings_.ownTrialRuns)
        copy.tableRunOne = copy.runOne;
    else
        take(copy.tableRunOne);
    for (ComplexVector& run : copy.trialRuns)
        take(run);
    take(checkCopy);
}

} // namespace rotekar::advice
