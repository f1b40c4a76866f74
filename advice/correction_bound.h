// How far the correction can move, plane by plane, when every reading moves within the
// stated accuracy: a bound that provably holds, or none.
//
// The job solves Σ_r V(r, d)·u_r = 0 (planes d = 1-3) with Σ_r u_r = 1, u = (1 − ΣW, W1,
// W2, W3): the same system as T·W = −V(1), written on the 12 readings K(d, r) = V(r, d)
// themselves, so that run 1's error enters once and not once per influence. Each reading
// is off by δK(d, r) with |δK| ≤ ε·|K| (E = ε·|K|, last row of K, the ones, exact). From
// K·(u' − u) = −δK·u':
//
//     |u' − u| ≤ P·(|u| + |u' − u|),    P = |K⁻¹|·E ≥ 0,
//
// and when the spectral radius ρ(P) < 1 every perturbed K' is regular and
//
//     |u' − u| ≤ (I − P)⁻¹·P·|u|        (componentwise, each plane on its own).
//
// Scaling a row of K (a sensor's unit) scales the same row of E: P, ρ and the bound stay.
// For ρ(P) ≥ 1 this argument proves nothing: a bound may still exist, but none is claimed.
// Dropping the term P·|u' − u| gives the first-order figure P·|u|, which readings within
// the accuracy can exceed.
#pragma once

#include <array>
#include <optional>

#include "advice_settings.h"
#include "reading_sheet.h"

namespace rotekar::advice {

// ρ(P) must stay this far below 1 for a bound: the rounding of ρ and of (I − P)⁻¹ is far
// smaller, and a bound from nearer 1 would be too large to use anyway.
inline constexpr double SpectralRadiusMargin = 1e-6;

struct PlaneBound {
    double change = 0.0; // |W'_k − W_k| at most this, in multiples of the trial weight
    // change / |W_k| (a fraction); none when the plane needs no weight.
    std::optional<double> relative;
    // The angle moves by at most asin(change / |W_k|) degrees either way; none when the
    // change can reach |W_k|, and then any angle is possible.
    std::optional<double> angleDegrees;
};

struct CorrectionBound {
    double readingError = 0.0; // ε
    double spectralRadius = 0.0;
    bool holds = false;                          // ρ(P) < 1 − SpectralRadiusMargin
    std::array<PlaneBound, PlaneCount> planes{}; // with holds
    // To first order, the largest change of one plane's weight (multiples of its trial
    // weight) that the errors of trial run r = 2-4 alone can make: max_k P(k, r)·|u_r|.
    std::array<double, PlaneCount> runShift{};
};

// `readingError` is ε (ReadingRelativeError); the sheet's complete readings (run 1 at
// index 0).
CorrectionBound BoundCorrection(const ReadingSheet& sheet, double readingError);

} // namespace rotekar::advice
