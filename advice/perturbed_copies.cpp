#include "perturbed_copies.h"

#include <cmath>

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
    share_.resize(perBlock);
    angle_.resize(perBlock);
    sine_.resize(perBlock);
    cosine_.resize(perBlock);
    copyRe_.resize(perBlock);
    copyIm_.resize(perBlock);
}

namespace {

// A reading v·(1 + a), then turned by b, as PerturbReading, for one reading in every draw of
// a block.
ROTEKAR_DRAW_LOOP void Perturb(Complex v, const double* __restrict share,
                               const double* __restrict sine, const double* __restrict cosine,
                               double* __restrict re, double* __restrict im) {
    for (std::size_t d = 0; d < DrawBlock; ++d) {
        const double factor = 1.0 + share[d];
        const double r = v.real() * factor;
        const double m = v.imag() * factor;
        re[d] = r * cosine[d] - m * sine[d];
        im[d] = r * sine[d] + m * cosine[d];
    }
}

} // namespace

void PerturbedCopies::MakeBlock() {
    numbers_.Take(drawn_);
    const std::size_t perDraw = order_.size();
    for (std::size_t d = 0; d < DrawBlock; ++d)
        for (std::size_t j = 0; j < perDraw; ++j) {
            const std::size_t drawnAt = 2 * (d * perDraw + j);
            share_[j * DrawBlock + d] = amplitudeShare_ * drawn_[drawnAt];
            angle_[j * DrawBlock + d] = phaseShift_ * drawn_[drawnAt + 1];
        }
    SinCos(angle_, sine_, cosine_, std::fabs(phaseShift_));
    for (std::size_t j = 0; j < perDraw; ++j) {
        const std::size_t at = j * DrawBlock;
        Perturb(order_[j], share_.data() + at, sine_.data() + at, cosine_.data() + at,
                copyRe_.data() + at, copyIm_.data() + at);
    }
    next_ = 0;
}

PerturbedCopies::Block PerturbedCopies::NextBlock() {
    MakeBlock();
    next_ = DrawBlock;
    return {copyRe_.data(), copyIm_.data()};
}

void PerturbedCopies::Next(JobReadings& copy, ComplexVector& checkCopy) {
    if (next_ == DrawBlock)
        MakeBlock();
    std::size_t i = next_;
    ++next_;
    const auto take = [&](ComplexVector& out) {
        for (int p = 0; p < PlaneCount; ++p, i += DrawBlock)
            out(p) = {copyRe_[i], copyIm_[i]};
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
