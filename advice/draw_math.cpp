#include "draw_math.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace rotekar::advice {

namespace {

constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
// π/2 = HalfPiHigh + HalfPiLow to 10^-26; HalfPiHigh has 33 significant bits, so k·HalfPiHigh
// is exact for the few multiples the reduction takes.
constexpr double HalfPiHigh = 0x1.921fb544p+0;
constexpr double HalfPiLow = 0x1.0b4611a626331p-34;
// Added and taken away again, rounds to a whole number (|x| < 2^51).
constexpr double RoundingShift = 0x1.8p52;

// One block of angles within ±SinCosReach. Branch-free, so that the loop is vectorised:
// the quadrant's swap and signs are chosen with bit masks.
ROTEKAR_DRAW_LOOP void SinCosBlock(const double* __restrict angles, double* __restrict sines,
                                   double* __restrict cosines) {
    for (std::size_t i = 0; i < DrawBlock; ++i) {
        const double x = angles[i];
        const double shifted = x * TwoOverPi + RoundingShift;
        const double k = shifted - RoundingShift;
        const std::uint64_t quadrant = std::bit_cast<std::uint64_t>(shifted);
        const double r = (x - k * HalfPiHigh) - k * HalfPiLow;
        const double r2 = r * r;

        double s = 1.0 / 355687428096000.0; // 1/17!
        s = s * r2 - 1.0 / 1307674368000.0;
        s = s * r2 + 1.0 / 6227020800.0;
        s = s * r2 - 1.0 / 39916800.0;
        s = s * r2 + 1.0 / 362880.0;
        s = s * r2 - 1.0 / 5040.0;
        s = s * r2 + 1.0 / 120.0;
        s = s * r2 - 1.0 / 6.0;
        const double sine = r + r * r2 * s;

        double c = -1.0 / 6402373705728000.0; // −1/18!
        c = c * r2 + 1.0 / 20922789888000.0;
        c = c * r2 - 1.0 / 87178291200.0;
        c = c * r2 + 1.0 / 479001600.0;
        c = c * r2 - 1.0 / 3628800.0;
        c = c * r2 + 1.0 / 40320.0;
        c = c * r2 - 1.0 / 720.0;
        c = c * r2 + 1.0 / 24.0;
        const double cosine = (1.0 - 0.5 * r2) + r2 * r2 * c;

        // Quadrant q: sin x = (sin r, cos r, −sin r, −cos r)[q], cos x = (cos r, −sin r,
        // −cos r, sin r)[q].
        const std::uint64_t odd = std::uint64_t{0} - (quadrant & 1u);
        const std::uint64_t sineBits = std::bit_cast<std::uint64_t>(sine);
        const std::uint64_t cosineBits = std::bit_cast<std::uint64_t>(cosine);
        const std::uint64_t sineSign = (quadrant & 2u) << 62;
        const std::uint64_t cosineSign = ((quadrant + 1u) & 2u) << 62;
        sines[i] = std::bit_cast<double>(((sineBits & ~odd) | (cosineBits & odd)) ^ sineSign);
        cosines[i] = std::bit_cast<double>(((cosineBits & ~odd) | (sineBits & odd)) ^ cosineSign);
    }
}

// One block of angles within ±SmallAngle: no reduction, and the Taylor polynomials only as
// long as they must be (the first terms left out, x^13/13! and x^14/14!, are below 2·10^-19).
ROTEKAR_DRAW_LOOP void SmallSinCosBlock(const double* __restrict angles, double* __restrict sines,
                                        double* __restrict cosines) {
    for (std::size_t i = 0; i < DrawBlock; ++i) {
        const double r = angles[i];
        const double r2 = r * r;
        double s = -1.0 / 39916800.0; // −1/11!
        s = s * r2 + 1.0 / 362880.0;
        s = s * r2 - 1.0 / 5040.0;
        s = s * r2 + 1.0 / 120.0;
        s = s * r2 - 1.0 / 6.0;
        sines[i] = r + r * r2 * s;
        double c = 1.0 / 479001600.0; // 1/12!
        c = c * r2 - 1.0 / 3628800.0;
        c = c * r2 + 1.0 / 40320.0;
        c = c * r2 - 1.0 / 720.0;
        c = c * r2 + 1.0 / 24.0;
        cosines[i] = (1.0 - 0.5 * r2) + r2 * r2 * c;
    }
}

// The Mersenne Twister of 64-bit words as std::mt19937_64 defines it.
constexpr std::size_t WordCount = SymmetricNumbers::StateSize;
constexpr std::size_t ShiftSize = 156;
constexpr std::uint64_t TwistMatrix = 0xb5026f5aa96619e9;
constexpr std::uint64_t UpperMask = ~std::uint64_t{0} << 31;
constexpr std::uint64_t LowerMask = ~UpperMask;
constexpr std::uint64_t InitMultiplier = 6364136223846793005;

inline std::uint64_t Twist(std::uint64_t shifted, std::uint64_t upper, std::uint64_t lower) {
    const std::uint64_t y = (upper & UpperMask) | (lower & LowerMask);
    return shifted ^ (y >> 1) ^ ((std::uint64_t{0} - (y & 1u)) & TwistMatrix);
}

// Words 156 to 310 from words 0 to 154, already renewed: two halves that do not overlap (a
// function of its own, so that the compiler knows it), in a loop of a multiple of four (the
// compiler vectorises only those) and three more.
ROTEKAR_DRAW_LOOP void TwistUpperHalf(const std::uint64_t* __restrict lower,
                                      std::uint64_t* __restrict upper) {
    constexpr std::size_t count = ShiftSize - 1;
    constexpr std::size_t vectorised = count / 4 * 4;
    for (std::size_t j = 0; j < vectorised; ++j)
        upper[j] = Twist(lower[j], upper[j], upper[j + 1]);
    for (std::size_t j = vectorised; j < count; ++j)
        upper[j] = Twist(lower[j], upper[j], upper[j + 1]);
}

// The next words of the generator whose state is `x`, tempered, as numbers in [−1, 1).
ROTEKAR_DRAW_LOOP void RenewState(std::uint64_t* __restrict x, double* __restrict out) {
    for (std::size_t i = 0; i < WordCount - ShiftSize; ++i)
        x[i] = Twist(x[i + ShiftSize], x[i], x[i + 1]);
    TwistUpperHalf(x, x + (WordCount - ShiftSize));
    x[WordCount - 1] = Twist(x[ShiftSize - 1], x[WordCount - 1], x[0]);

    for (std::size_t i = 0; i < WordCount; ++i) {
        std::uint64_t z = x[i];
        z ^= (z >> 29) & 0x5555555555555555;
        z ^= (z << 17) & 0x71d67fffeda60000;
        z ^= (z << 37) & 0xfff7eee000000000;
        z ^= z >> 43;
        // The top 53 bits as a double, exactly, without a 64-bit integer conversion (which
        // has no vector instruction before AVX-512): the low 32 and the high 21 bits placed
        // in the mantissas of 2^52 and 2^84, which are then taken away.
        const std::uint64_t top = z >> 11;
        const double low =
            std::bit_cast<double>((top & 0xffffffffu) | 0x4330000000000000) - 0x1.0p52;
        const double high = std::bit_cast<double>((top >> 32) | 0x4530000000000000) - 0x1.0p84;
        const double unit = (high + low) * 0x1.0p-53;
        out[i] = 2.0 * unit - 1.0;
    }
}

} // namespace

SymmetricNumbers::SymmetricNumbers(std::uint64_t seed) {
    state_[0] = seed;
    for (std::size_t i = 1; i < StateSize; ++i)
        state_[i] = InitMultiplier * (state_[i - 1] ^ (state_[i - 1] >> 62)) + i;
}

void SymmetricNumbers::Renew() {
    RenewState(state_.data(), numbers_.data());
    next_ = 0;
}

void SymmetricNumbers::Take(std::span<double> out) {
    std::size_t done = 0;
    while (done < out.size()) {
        if (next_ == StateSize)
            Renew();
        const std::size_t count = std::min(StateSize - next_, out.size() - done);
        std::copy_n(numbers_.begin() + static_cast<std::ptrdiff_t>(next_), count,
                    out.begin() + static_cast<std::ptrdiff_t>(done));
        next_ += count;
        done += count;
    }
}

namespace {

using Block = void (*)(const double*, double*, double*);

void SinCosBy(Block block, std::span<const double> angles, std::span<double> sines,
              std::span<double> cosines) {
    const std::size_t n = angles.size();
    std::size_t first = 0;
    for (; first + DrawBlock <= n; first += DrawBlock)
        block(angles.data() + first, sines.data() + first, cosines.data() + first);
    if (first < n) {
        std::array<double, DrawBlock> tail{};
        std::array<double, DrawBlock> tailSines;
        std::array<double, DrawBlock> tailCosines;
        std::copy(angles.begin() + static_cast<std::ptrdiff_t>(first), angles.end(), tail.begin());
        block(tail.data(), tailSines.data(), tailCosines.data());
        std::copy_n(tailSines.begin(), n - first,
                    sines.begin() + static_cast<std::ptrdiff_t>(first));
        std::copy_n(tailCosines.begin(), n - first,
                    cosines.begin() + static_cast<std::ptrdiff_t>(first));
    }
}

} // namespace

void SinCos(std::span<const double> angles, std::span<double> sines, std::span<double> cosines) {
    SinCosBy(SinCosBlock, angles, sines, cosines);
}

void SinCos(std::span<const double> angles, std::span<double> sines, std::span<double> cosines,
            double bound) {
    if (bound <= SmallAngle)
        return SinCosBy(SmallSinCosBlock, angles, sines, cosines);
    if (bound <= SinCosReach)
        return SinCos(angles, sines, cosines);
    for (std::size_t i = 0; i < angles.size(); ++i) {
        sines[i] = std::sin(angles[i]);
        cosines[i] = std::cos(angles[i]);
    }
}

} // namespace rotekar::advice
