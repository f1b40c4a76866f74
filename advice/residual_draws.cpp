#include "residual_draws.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <optional>

#include "draw_math.h"
#include "perturbed_copies.h"
#include "unit_influence.h"

namespace rotekar::advice {

namespace {

constexpr std::size_t B = DrawBlock;

// One block's tables and check runs, one array per real or imaginary part of each entry.
struct Block {
    // c[i][k]: table entry (sensor i, plane k); v[i]: the check run at sensor i.
    alignas(64) double cr[PlaneCount][PlaneCount][B];
    alignas(64) double ci[PlaneCount][PlaneCount][B];
    alignas(64) double vr[PlaneCount][B];
    alignas(64) double vi[PlaneCount][B];
    // adj(C)(k, i), the determinant, ‖C‖² and ‖adj C‖² (Frobenius).
    alignas(64) double ar[PlaneCount][PlaneCount][B];
    alignas(64) double ai[PlaneCount][PlaneCount][B];
    alignas(64) double dr[B];
    alignas(64) double di[B];
    alignas(64) double tableNorm[B];
    alignas(64) double adjugateNorm[B];
    // −1/det C.
    alignas(64) double qr[B];
    alignas(64) double qi[B];
    // The weights and their moduli squared.
    alignas(64) double wr[PlaneCount][B];
    alignas(64) double wi[PlaneCount][B];
    alignas(64) double w2[PlaneCount][B];
};

// (to − from) / m for every draw of a block.
[[gnu::always_inline]] inline void Change(const double* __restrict to,
                                          const double* __restrict from, double m,
                                          double* __restrict out) {
    for (std::size_t d = 0; d < B; ++d)
        out[d] = (to[d] - from[d]) / m;
}

// The tables C(i, k) = (V(k + 1, i) − V₀(1, i)) / m(k) of a block's copies, as TableOf, and
// their check runs; `trial`, `base` and `check` where the trial runs, the run 1 the table is
// measured from and the check run start among a copy's readings.
ROTEKAR_DRAW_LOOP void Tables(PerturbedCopies::Block copies, std::size_t trial, std::size_t base,
                              std::size_t check, const std::array<double, PlaneCount>& mass,
                              Block& b) {
    const auto reading = [](std::size_t j) { return j * B; };
    for (int k = 0; k < PlaneCount; ++k)
        for (int i = 0; i < PlaneCount; ++i) {
            const std::size_t at = reading(trial + PlaneCount * static_cast<std::size_t>(k) + i);
            const std::size_t from = reading(base + static_cast<std::size_t>(i));
            Change(copies.re + at, copies.re + from, mass[k], b.cr[i][k]);
            Change(copies.im + at, copies.im + from, mass[k], b.ci[i][k]);
        }
    for (int i = 0; i < PlaneCount; ++i) {
        const std::size_t at = reading(check + static_cast<std::size_t>(i));
        std::copy_n(copies.re + at, B, b.vr[i]);
        std::copy_n(copies.im + at, B, b.vi[i]);
    }
}

// A complex number as two doubles, multiplied part by part as std::complex multiplies finite
// numbers, so that the loops below vectorise and give its bits.
struct Pair {
    double re;
    double im;
};

[[gnu::always_inline]] inline Pair Times(Pair x, Pair y) {
    return {x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re};
}

[[gnu::always_inline]] inline Pair Minus(Pair x, Pair y) {
    return {x.re - y.re, x.im - y.im};
}

[[gnu::always_inline]] inline Pair Plus(Pair x, Pair y) {
    return {x.re + y.re, x.im + y.im};
}

[[gnu::always_inline]] inline double Norm(Pair x) {
    return x.re * x.re + x.im * x.im;
}

// x·y − z·t.
[[gnu::always_inline]] inline Pair Cross(Pair x, Pair y, Pair z, Pair t) {
    return Minus(Times(x, y), Times(z, t));
}

// The loops below hold no loop of their own (written out instead), so that they vectorise.

// The adjugate, the determinant and both norms (squared) of every table of the block, as
// SolveWeightsQuickly takes them.
ROTEKAR_DRAW_LOOP void Adjugates(Block& b) {
    for (std::size_t d = 0; d < B; ++d) {
        const auto c = [&](int i, int k) { return Pair{b.cr[i][k][d], b.ci[i][k][d]}; };
        // adj(C)(k, i) = cofactor(i, k).
        const Pair a00 = Cross(c(1, 1), c(2, 2), c(1, 2), c(2, 1));
        const Pair a10 = Cross(c(1, 2), c(2, 0), c(1, 0), c(2, 2));
        const Pair a20 = Cross(c(1, 0), c(2, 1), c(1, 1), c(2, 0));
        const Pair a01 = Cross(c(0, 2), c(2, 1), c(0, 1), c(2, 2));
        const Pair a11 = Cross(c(0, 0), c(2, 2), c(0, 2), c(2, 0));
        const Pair a21 = Cross(c(0, 1), c(2, 0), c(0, 0), c(2, 1));
        const Pair a02 = Cross(c(0, 1), c(1, 2), c(0, 2), c(1, 1));
        const Pair a12 = Cross(c(0, 2), c(1, 0), c(0, 0), c(1, 2));
        const Pair a22 = Cross(c(0, 0), c(1, 1), c(0, 1), c(1, 0));
        const auto store = [&](int k, int i, Pair a) {
            b.ar[k][i][d] = a.re;
            b.ai[k][i][d] = a.im;
        };
        store(0, 0, a00);
        store(1, 0, a10);
        store(2, 0, a20);
        store(0, 1, a01);
        store(1, 1, a11);
        store(2, 1, a21);
        store(0, 2, a02);
        store(1, 2, a12);
        store(2, 2, a22);
        const Pair det = Plus(Plus(Times(c(0, 0), a00), Times(c(0, 1), a10)), Times(c(0, 2), a20));
        b.dr[d] = det.re;
        b.di[d] = det.im;
        b.tableNorm[d] = Norm(c(0, 0)) + Norm(c(0, 1)) + Norm(c(0, 2)) + Norm(c(1, 0)) +
                         Norm(c(1, 1)) + Norm(c(1, 2)) + Norm(c(2, 0)) + Norm(c(2, 1)) +
                         Norm(c(2, 2));
        b.adjugateNorm[d] = Norm(a00) + Norm(a10) + Norm(a20) + Norm(a01) + Norm(a11) + Norm(a21) +
                            Norm(a02) + Norm(a12) + Norm(a22);
    }
}

// W(k) = (adj C · V)(k)·(−1/det C), summed left to right as Eigen's product of a 3×3 and a
// 3-vector sums, and |W(k)|².
[[gnu::always_inline]] inline void WeightOf(Block& b, int k, std::size_t d) {
    const auto product = [&](int i) {
        return Times(Pair{b.ar[k][i][d], b.ai[k][i][d]}, Pair{b.vr[i][d], b.vi[i][d]});
    };
    const Pair w = Times(Plus(Plus(product(0), product(1)), product(2)), Pair{b.qr[d], b.qi[d]});
    b.wr[k][d] = w.re;
    b.wi[k][d] = w.im;
    b.w2[k][d] = Norm(w);
}

ROTEKAR_DRAW_LOOP void Weights(Block& b) {
    for (std::size_t d = 0; d < B; ++d) {
        WeightOf(b, 0, d);
        WeightOf(b, 1, d);
        WeightOf(b, 2, d);
    }
}

} // namespace

void DrawResiduals(const JobReadings& readings, const ComplexVector& check,
                   const Accuracy& accuracy, std::uint64_t seed, int draws,
                   const std::array<double, PlaneCount>& radiusMm, ResidualDraws& out) {
    for (std::vector<double>& g : out.gmm) {
        g.clear();
        g.reserve(static_cast<std::size_t>(std::max(draws, 0)));
    }
    out.singular = 0;
    PerturbedCopies copies(readings, check, accuracy, seed);
    const std::size_t perDraw = copies.ReadingsPerDraw();
    // Offsets of a draw's readings: the base the table is measured from, the trial runs, the
    // check run (the last three).
    const std::size_t base = 0;
    const std::size_t trial = readings.ownTrialRuns ? PlaneCount : 2 * PlaneCount;
    const std::size_t checked = perDraw - PlaneCount;
    const std::size_t tableBase = readings.ownTrialRuns ? base : PlaneCount;
    static thread_local Block b;

    for (int done = 0; done < draws;) {
        const PerturbedCopies::Block block = copies.NextBlock();
        const std::size_t count = std::min<std::size_t>(B, static_cast<std::size_t>(draws - done));
        Tables(block, trial, tableBase, checked, readings.trialMass, b);
        Adjugates(b);
        std::array<bool, B> quick{};
        for (std::size_t d = 0; d < count; ++d) {
            const Complex q = -1.0 / Complex(b.dr[d], b.di[d]);
            b.qr[d] = q.real();
            b.qi[d] = q.imag();
            // Decides only which solver answers: the last bits of |det C| cannot matter.
            const double condition = std::sqrt(b.tableNorm[d]) * std::sqrt(b.adjugateNorm[d]) /
                                     QuickAbs(Complex(b.dr[d], b.di[d]));
            quick[d] = condition < QuickConditionLimit;
        }
        Weights(b);
        for (std::size_t d = 0; d < count; ++d) {
            bool finite = quick[d];
            for (int k = 0; k < PlaneCount && finite; ++k)
                finite = std::isfinite(b.wr[k][d]) && std::isfinite(b.wi[k][d]);
            if (finite) {
                for (int k = 0; k < PlaneCount; ++k) {
                    const double norm = b.w2[k][d];
                    const double modulus = norm > 1e-290 && norm < 1e290
                                               ? std::sqrt(norm)
                                               : std::abs(Complex(b.wr[k][d], b.wi[k][d]));
                    out.gmm[k].push_back(modulus * radiusMm[k]);
                }
                continue;
            }
            ComplexMatrix table;
            ComplexVector v;
            for (int i = 0; i < PlaneCount; ++i) {
                v(i) = {b.vr[i][d], b.vi[i][d]};
                for (int k = 0; k < PlaneCount; ++k)
                    table(i, k) = {b.cr[i][k][d], b.ci[i][k][d]};
            }
            const std::optional<ComplexVector> w = SolveWeights(table, v);
            if (!w) {
                ++out.singular;
                continue;
            }
            for (int k = 0; k < PlaneCount; ++k)
                out.gmm[k].push_back(QuickAbs((*w)(k)) * radiusMm[k]);
        }
        done += static_cast<int>(count);
    }
}

} // namespace rotekar::advice
