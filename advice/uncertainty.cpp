#include "uncertainty.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "complex_job.h"
#include "draw_math.h"
#include "polar.h"

namespace rotekar::advice {

namespace {

struct Perturbation {
    double amplitudeShare;
    double phaseShift; // radians
    bool any() const { return amplitudeShare != 0.0 || phaseShift != 0.0; }
};

Perturbation Of(const Accuracy& accuracy) {
    return {accuracy.amplitudePercent / 100.0, accuracy.phaseDegrees / DegreesPerRadian};
}

constexpr std::size_t Block = DrawBlock;
constexpr int Readings = RunCount * PlaneCount;
// Per draw: amplitude and phase of each reading, then of each run.
constexpr int MostNumbersPerDraw = 2 * Readings + 2 * RunCount;
constexpr int MostRotations = Readings + RunCount;

// One block of draws, one array per quantity and draw (structure of arrays), so that the
// arithmetic runs over the draws in vector instructions.
struct BlockArrays {
    std::array<double, MostNumbersPerDraw * Block> numbers;
    // Rotation j of draw d at [j·Block + d]: the readings' (run by run, plane by plane), then
    // the runs'.
    std::array<double, MostRotations * Block> factor;
    std::array<double, MostRotations * Block> shift;
    std::array<double, MostRotations * Block> sine;
    std::array<double, MostRotations * Block> cosine;
    // The perturbed reading of run r, plane p at [(r·PlaneCount + p)·Block + d].
    std::array<double, Readings * Block> re;
    std::array<double, Readings * Block> im;
    // det T, and det of T with column k replaced by −V(1), at [k·Block + d].
    std::array<double, Block> mainRe;
    std::array<double, Block> mainIm;
    std::array<double, PlaneCount * Block> numeratorRe;
    std::array<double, PlaneCount * Block> numeratorIm;
    // |det T|², and of every plane's weight W(k) = numerator·(1 / det T) its |W|², |W| and
    // result angle (degrees, 0 to <360).
    std::array<double, Block> mainNorm;
    std::array<double, PlaneCount * Block> weightRe;
    std::array<double, PlaneCount * Block> weightIm;
    std::array<double, PlaneCount * Block> weightNorm;
    std::array<double, PlaneCount * Block> mass;
    std::array<double, PlaneCount * Block> angle;
};

// Kept from call to call: the samples of 10,000 draws would otherwise be taken from and
// given back to the system on every sheet.
struct Scratch {
    BlockArrays block;
    std::array<std::vector<double>, PlaneCount> masses;
    std::array<std::vector<double>, PlaneCount> angles;
};

// On the heap, made at a thread's first spread: as a thread_local object it would be part of
// every thread's own storage, in every program that links the advice.
Scratch& ThreadScratch() {
    thread_local std::unique_ptr<Scratch> scratch;
    if (!scratch)
        scratch = std::make_unique<Scratch>();
    return *scratch;
}

// (a + ib)·(c + id) as std::complex<double> multiplies finite numbers.
struct Pair {
    double re;
    double im;
};
inline Pair operator*(Pair a, Pair b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
inline Pair operator-(Pair a, Pair b) {
    return {a.re - b.re, a.im - b.im};
}
inline Pair operator+(Pair a, Pair b) {
    return {a.re + b.re, a.im + b.im};
}

// The determinant by the first row, in the order of the job's own Cramer solver.
inline Pair Determinant(Pair m00, Pair m01, Pair m02, Pair m10, Pair m11, Pair m12, Pair m20,
                        Pair m21, Pair m22) {
    return m00 * (m11 * m22 - m12 * m21) - m01 * (m10 * m22 - m12 * m20) +
           m02 * (m10 * m21 - m11 * m20);
}

// The readings times their rotations: reading·(factor·cos, factor·sin), then each run's
// readings times the run's rotation when there is one.
ROTEKAR_DRAW_LOOP void RotateBlock(const std::array<Complex, Readings>& readings, bool withRuns,
                                   const double* __restrict factor, const double* __restrict sine,
                                   const double* __restrict cosine, double* __restrict re,
                                   double* __restrict im) {
    for (int j = 0; j < Readings; ++j) {
        const Pair v{readings[j].real(), readings[j].imag()};
        for (std::size_t d = 0; d < Block; ++d) {
            const std::size_t at = static_cast<std::size_t>(j) * Block + d;
            const Pair rotation{factor[at] * cosine[at], factor[at] * sine[at]};
            const Pair turned = v * rotation;
            re[at] = turned.re;
            im[at] = turned.im;
        }
    }
    if (!withRuns)
        return;
    for (int r = 0; r < RunCount; ++r) {
        for (int p = 0; p < PlaneCount; ++p) {
            const std::size_t reading = static_cast<std::size_t>(r * PlaneCount + p) * Block;
            const std::size_t run = static_cast<std::size_t>(Readings + r) * Block;
            for (std::size_t d = 0; d < Block; ++d) {
                const Pair rotation{factor[run + d] * cosine[run + d],
                                    factor[run + d] * sine[run + d]};
                const Pair turned = Pair{re[reading + d], im[reading + d]} * rotation;
                re[reading + d] = turned.re;
                im[reading + d] = turned.im;
            }
        }
    }
}

// T·W = −V(1) by Cramer's rule: det T and the three numerators of every draw of the block.
// Written out in full (no arrays indexed in the loop), so that it is vectorised.
ROTEKAR_DRAW_LOOP void CramerBlock(const double* __restrict re, const double* __restrict im,
                                   double* __restrict mainRe, double* __restrict mainIm,
                                   double* __restrict numeratorRe, double* __restrict numeratorIm) {
    const auto at = [](int run, int plane) {
        return static_cast<std::size_t>(run * PlaneCount + plane) * Block;
    };
    for (std::size_t d = 0; d < Block; ++d) {
        const auto reading = [&](int run, int plane) {
            return Pair{re[at(run, plane) + d], im[at(run, plane) + d]};
        };
        const Pair v0 = reading(0, 0);
        const Pair v1 = reading(0, 1);
        const Pair v2 = reading(0, 2);
        // T(plane, column) = V(column + 2, plane) − V(1, plane); b = −V(1).
        const Pair t00 = reading(1, 0) - v0, t01 = reading(2, 0) - v0, t02 = reading(3, 0) - v0;
        const Pair t10 = reading(1, 1) - v1, t11 = reading(2, 1) - v1, t12 = reading(3, 1) - v1;
        const Pair t20 = reading(1, 2) - v2, t21 = reading(2, 2) - v2, t22 = reading(3, 2) - v2;
        const Pair b0{-v0.re, -v0.im}, b1{-v1.re, -v1.im}, b2{-v2.re, -v2.im};

        const Pair main = Determinant(t00, t01, t02, t10, t11, t12, t20, t21, t22);
        const Pair n0 = Determinant(b0, t01, t02, b1, t11, t12, b2, t21, t22);
        const Pair n1 = Determinant(t00, b0, t02, t10, b1, t12, t20, b2, t22);
        const Pair n2 = Determinant(t00, t01, b0, t10, t11, b1, t20, t21, b2);
        mainRe[d] = main.re;
        mainIm[d] = main.im;
        numeratorRe[d] = n0.re;
        numeratorIm[d] = n0.im;
        numeratorRe[Block + d] = n1.re;
        numeratorIm[Block + d] = n1.im;
        numeratorRe[2 * Block + d] = n2.re;
        numeratorIm[2 * Block + d] = n2.im;
    }
}

// The weights of every draw of the block, W(k) = numerator(k)·(1 / det T), with their masses
// and result angles. Exact to a few units in the last place while |det T|² and |W(k)|² stay
// far inside the double range; the draws outside it are solved again one by one.
ROTEKAR_DRAW_LOOP void WeightBlock(const double* __restrict mainRe, const double* __restrict mainIm,
                                   const double* __restrict numeratorRe,
                                   const double* __restrict numeratorIm,
                                   double* __restrict mainNorm, double* __restrict weightRe,
                                   double* __restrict weightIm, double* __restrict weightNorm,
                                   double* __restrict mass, double* __restrict angle) {
    // Written out plane by plane: an inner loop would keep this one from being vectorised.
    for (std::size_t d = 0; d < Block; ++d) {
        const double norm = mainRe[d] * mainRe[d] + mainIm[d] * mainIm[d];
        mainNorm[d] = norm;
        const Pair reciprocal{mainRe[d] / norm, -mainIm[d] / norm};
        const Pair w0 = Pair{numeratorRe[d], numeratorIm[d]} * reciprocal;
        const Pair w1 = Pair{numeratorRe[Block + d], numeratorIm[Block + d]} * reciprocal;
        const Pair w2 = Pair{numeratorRe[2 * Block + d], numeratorIm[2 * Block + d]} * reciprocal;
        weightRe[d] = w0.re;
        weightIm[d] = w0.im;
        weightRe[Block + d] = w1.re;
        weightIm[Block + d] = w1.im;
        weightRe[2 * Block + d] = w2.re;
        weightIm[2 * Block + d] = w2.im;
        const double n0 = w0.re * w0.re + w0.im * w0.im;
        const double n1 = w1.re * w1.re + w1.im * w1.im;
        const double n2 = w2.re * w2.re + w2.im * w2.im;
        weightNorm[d] = n0;
        weightNorm[Block + d] = n1;
        weightNorm[2 * Block + d] = n2;
        mass[d] = std::sqrt(n0);
        mass[Block + d] = std::sqrt(n1);
        mass[2 * Block + d] = std::sqrt(n2);
        // The result angle: 360° minus the argument, as the job's own result.
        const double a0 = -Argument(w0.im, w0.re) * DegreesPerRadian;
        const double a1 = -Argument(w1.im, w1.re) * DegreesPerRadian;
        const double a2 = -Argument(w2.im, w2.re) * DegreesPerRadian;
        angle[d] = a0 < 0.0 ? a0 + 360.0 : a0;
        angle[Block + d] = a1 < 0.0 ? a1 + 360.0 : a1;
        angle[2 * Block + d] = a2 < 0.0 ? a2 + 360.0 : a2;
    }
}

// Squares of moduli in this range neither overflow nor lose digits to underflow.
constexpr double SmallestSafeNorm = 1e-290;
constexpr double LargestSafeNorm = 1e290;

bool SafeNorm(double norm) {
    return norm > SmallestSafeNorm && norm < LargestSafeNorm;
}

// The percentiles bounding the 95 % interval of the p-th percentile of n draws.
std::pair<double, double> PercentileInterval(std::size_t count, double p) {
    const auto n = static_cast<double>(count);
    const double share = p / 100.0;
    const double spread = PercentileIntervalZ * std::sqrt(n * share * (1.0 - share));
    return {std::max(0.0, p - spread / n * 100.0), std::min(100.0, p + spread / n * 100.0)};
}

// The half-width of the 95 % interval of the p-th percentile of a sample sorted at least
// around it (SortRanks with PercentileRanks of that interval).
double PercentileHalfWidth(const std::vector<double>& sorted, double p) {
    const auto [lowP, highP] = PercentileInterval(sorted.size(), p);
    const double centre = Percentile(sorted, p);
    const double low = Percentile(sorted, lowP);
    const double high = Percentile(sorted, highP);
    return std::max(centre - low, high - centre);
}

// Sorts the sample where the low and high percentiles and their intervals read it.
void SortForPercentiles(std::vector<double>& sample) {
    const auto [lowFrom, lowTo] = PercentileInterval(sample.size(), LowPercentile);
    const auto [highFrom, highTo] = PercentileInterval(sample.size(), HighPercentile);
    const std::array<RankRange, 2> ranges{PercentileRanks(sample.size(), lowFrom, lowTo),
                                          PercentileRanks(sample.size(), highFrom, highTo)};
    SortRanks(sample, ranges);
}

} // namespace

Uncertainty SampleUncertainty(const BalancingJob& job, const AdviceSettings& settings,
                              std::uint64_t seed, int draws) {
    Uncertainty u;
    u.draws = draws;
    u.seed = seed;
    SymmetricNumbers source(seed);
    const Perturbation reading = Of(settings.accuracy);
    const Perturbation run = Of(settings.repeatability);
    const bool withRuns = run.any();
    const std::size_t numbersPerDraw = 2 * Readings + (withRuns ? 2 * RunCount : 0);
    const std::size_t rotations = Readings + (withRuns ? RunCount : 0);
    const double shiftBound = std::max(std::fabs(reading.phaseShift), std::fabs(run.phaseShift));

    Scratch& scratch = ThreadScratch();
    BlockArrays& b = scratch.block;
    std::array<std::vector<double>, PlaneCount>& masses = scratch.masses;
    std::array<std::vector<double>, PlaneCount>& angles = scratch.angles;
    for (int p = 0; p < PlaneCount; ++p) {
        masses[p].clear();
        angles[p].clear();
        masses[p].reserve(static_cast<std::size_t>(std::max(draws, 0)));
        angles[p].reserve(static_cast<std::size_t>(std::max(draws, 0)));
    }
    std::array<Complex, Readings> readings;
    for (int r = 0; r < RunCount; ++r) {
        const ComplexVector v = RunVector(job.sheet, r + 1);
        for (int p = 0; p < PlaneCount; ++p)
            readings[static_cast<std::size_t>(r * PlaneCount + p)] = v(p);
    }

    int zeroDeterminants = 0;
    int overflows = 0;
    for (int first = 0; first < draws; first += static_cast<int>(Block)) {
        const auto count = static_cast<std::size_t>(std::min<int>(Block, draws - first));
        // The numbers in the order draw by draw, as one draw after the other would take them.
        source.Take(std::span(b.numbers).first(count * numbersPerDraw));
        if (count < Block) { // the block's last draws are not used: any finite numbers do
            b.factor.fill(1.0);
            b.shift.fill(0.0);
        }
        for (std::size_t d = 0; d < count; ++d) {
            const double* numbers = b.numbers.data() + d * numbersPerDraw;
            for (std::size_t j = 0; j < rotations; ++j) {
                const Perturbation& source = j < Readings ? reading : run;
                b.factor[j * Block + d] = 1.0 + source.amplitudeShare * numbers[2 * j];
                b.shift[j * Block + d] = source.phaseShift * numbers[2 * j + 1];
            }
        }
        const std::size_t used = rotations * Block;
        SinCos(std::span(b.shift).first(used), std::span(b.sine).first(used),
               std::span(b.cosine).first(used), shiftBound);
        RotateBlock(readings, withRuns, b.factor.data(), b.sine.data(), b.cosine.data(),
                    b.re.data(), b.im.data());
        CramerBlock(b.re.data(), b.im.data(), b.mainRe.data(), b.mainIm.data(),
                    b.numeratorRe.data(), b.numeratorIm.data());

        WeightBlock(b.mainRe.data(), b.mainIm.data(), b.numeratorRe.data(), b.numeratorIm.data(),
                    b.mainNorm.data(), b.weightRe.data(), b.weightIm.data(), b.weightNorm.data(),
                    b.mass.data(), b.angle.data());

        for (std::size_t d = 0; d < count; ++d) {
            const Complex main(b.mainRe[d], b.mainIm[d]);
            if (!std::isfinite(main.real()) || !std::isfinite(main.imag())) {
                ++overflows;
                continue;
            }
            if (main == 0.0) {
                ++zeroDeterminants;
                continue;
            }
            std::array<Complex, PlaneCount> weights;
            std::array<double, PlaneCount> mass;
            std::array<double, PlaneCount> angle;
            bool finite = true;
            bool safe = SafeNorm(b.mainNorm[d]);
            for (std::size_t k = 0; k < PlaneCount; ++k) {
                const std::size_t at = k * Block + d;
                weights[k] = Complex(b.weightRe[at], b.weightIm[at]);
                finite = finite && std::isfinite(b.weightRe[at]) && std::isfinite(b.weightIm[at]);
                safe = safe && (SafeNorm(b.weightNorm[at]) || b.weightNorm[at] == 0.0);
                mass[k] = b.mass[at];
                angle[k] = b.angle[at];
            }
            if (!safe) {
                // Far out of range: the library's complex division and modulus, which scale.
                const Complex reciprocal = 1.0 / main;
                finite = true;
                for (std::size_t k = 0; k < PlaneCount; ++k) {
                    weights[k] =
                        Complex(b.numeratorRe[k * Block + d], b.numeratorIm[k * Block + d]) *
                        reciprocal;
                    finite = finite && std::isfinite(weights[k].real()) &&
                             std::isfinite(weights[k].imag());
                    mass[k] = std::abs(weights[k]);
                    const double degrees = -std::arg(weights[k]) * DegreesPerRadian;
                    angle[k] = degrees < 0.0 ? degrees + 360.0 : degrees;
                }
            }
            if (!finite) {
                ++overflows;
                continue;
            }
            for (std::size_t p = 0; p < PlaneCount; ++p) {
                masses[p].push_back(mass[p] * 100.0);
                if (mass[p] > 0.0)
                    angles[p].push_back(angle[p]);
            }
        }
    }
    if (draws > 0) {
        u.zeroDeterminantShare = static_cast<double>(zeroDeterminants) / draws;
        u.overflowShare = static_cast<double>(overflows) / draws;
    }
    for (int p = 0; p < PlaneCount; ++p)
        u.planes[p] = SpreadOfDraws(masses[p], angles[p]);
    return u;
}

PlaneSpread SpreadOfDraws(std::vector<double>& masses, std::vector<double>& angles) {
    PlaneSpread spread;
    if (!masses.empty()) {
        SortForPercentiles(masses);
        spread.massLow = Percentile(masses, LowPercentile);
        spread.massHigh = Percentile(masses, HighPercentile);
        spread.massPrecision = std::max(PercentileHalfWidth(masses, LowPercentile),
                                        PercentileHalfWidth(masses, HighPercentile));
    }
    if (!angles.empty())
        spread.angle = ShortestArcInPlace(angles, AngleArcPercent);
    return spread;
}

} // namespace rotekar::advice
