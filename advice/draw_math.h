// Arithmetic on many draws at once: the seeded uniform numbers in bulk, and the sines and
// cosines of the perturbation angles. The loops run over fixed-size blocks of plain arrays,
// which the compiler turns into vector instructions; the scalar and vector forms give the same
// bits (no contracted multiply-adds), so the figures do not depend on the machine.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <span>

// The loops over draws are built twice on x86-64, for AVX2 (four numbers an instruction) and
// for the baseline SSE2 (two), and the processor's own is chosen when the program starts.
// Neither contracts a multiply and an add, so both give the same bits.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ROTEKAR_DRAW_LOOP [[gnu::target_clones("avx2", "default")]]
#else
#define ROTEKAR_DRAW_LOOP
#endif

namespace rotekar::advice {

// Draws handled together: a block's working arrays stay in the first-level cache.
inline constexpr std::size_t DrawBlock = 64;

// The numbers SymmetricDraw takes from std::mt19937_64(seed), one after the other (uniform in
// [−1, 1) from the top 53 bits of each word), made 312 words at a time: the generator's state
// is renewed, its words tempered and turned into numbers in vector instructions.
class SymmetricNumbers {
  public:
    static constexpr std::size_t StateSize = 312; // words

    explicit SymmetricNumbers(std::uint64_t seed);
    // The next out.size() numbers.
    void Take(std::span<double> out);

  private:
    void Renew();

    std::array<std::uint64_t, StateSize> state_;
    std::array<double, StateSize> numbers_;
    std::size_t next_ = StateSize;
};

// sin and cos of every angle (radians, |angle| ≤ SinCosReach), each within 3·10^-16 of the
// exact value: the angle reduced by the nearest multiple of π/2 (π/2 in two parts, exact to
// 10^-26), then Taylor polynomials on |r| ≤ π/4, whose dropped terms are below 10^-19. All
// three spans the same size.
inline constexpr double SinCosReach = 8.0;
void SinCos(std::span<const double> angles, std::span<double> sines, std::span<double> cosines);
// The same for angles up to `bound` in size: without the reduction, and with shorter
// polynomials, when `bound` is at most SmallAngle (the phase shifts of an accuracy up to
// 11°); std::sin and std::cos when it exceeds SinCosReach.
inline constexpr double SmallAngle = 0.2;
void SinCos(std::span<const double> angles, std::span<double> sines, std::span<double> cosines,
            double bound);

// |z| for the draws: √(x² + y²) (within a unit in the last place of std::abs) while the
// squares neither overflow nor lose digits to underflow, else std::abs, which scales; about a
// tenth of std::abs's cost.
inline double QuickAbs(std::complex<double> z) {
    const double norm = z.real() * z.real() + z.imag() * z.imag();
    return norm > 1e-290 && norm < 1e290 ? std::sqrt(norm) : std::abs(z);
}

// atan2(y, x) within 5 units in the last place, without branches or calls, for loops that
// are to be vectorised: |y|/|x| or |x|/|y| (whichever is at most 1) halved twice by
// atan t = 2·atan(t / (1 + √(1 + t²))) to at most tan(π/16), then the Taylor series to the
// 23rd power, whose dropped terms are below 10^-18 of the result. The signs of zeros as
// std::atan2; not for (0, 0). Always inlined: a call would keep the loop scalar.
[[gnu::always_inline]] inline double Argument(double y, double x) {
    constexpr double HalfPi = 1.5707963267948966;
    constexpr double Pi = 3.141592653589793;
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    const double t = (ay > ax ? ax : ay) / (ay > ax ? ay : ax);
    const double half = t / (1.0 + std::sqrt(1.0 + t * t));
    const double u = half / (1.0 + std::sqrt(1.0 + half * half));
    const double u2 = u * u;
    double s = -1.0 / 23.0;
    s = s * u2 + 1.0 / 21.0;
    s = s * u2 - 1.0 / 19.0;
    s = s * u2 + 1.0 / 17.0;
    s = s * u2 - 1.0 / 15.0;
    s = s * u2 + 1.0 / 13.0;
    s = s * u2 - 1.0 / 11.0;
    s = s * u2 + 1.0 / 9.0;
    s = s * u2 - 1.0 / 7.0;
    s = s * u2 + 1.0 / 5.0;
    s = s * u2 - 1.0 / 3.0;
    double a = 4.0 * (u + u * u2 * s);
    a = ay > ax ? HalfPi - a : a;
    a = x < 0.0 ? Pi - a : a;
    const std::uint64_t sign = std::bit_cast<std::uint64_t>(y) & 0x8000000000000000u;
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(a) | sign);
}

} // namespace rotekar::advice
