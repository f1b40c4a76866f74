// The permissible residual unbalance of ISO 21940-11 and its share per correction plane.
//
//   U_per = 1000·G·m / ω = 9549·G·m / n   g·mm
//
// G the balance quality grade in mm/s, m the rotor's mass in kg, n the service speed in rpm
// (ω = 2π·n/60 rad/s; 60000/2π = 9549.3, written 9549 as the standard does).
//
// The standard splits U_per between two bearing planes by the rotor's geometry. For three
// correction planes without that geometry, each plane k gets U_per·s(k)/Σs: by default equal
// thirds, or the shares the engineer gives (any non-negative numbers, not all 0).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "reading_position.h"

namespace rotekar::advice {

inline constexpr double IsoUnbalanceConstant = 9549.0;

struct RotorData {
    double massKg = 0.0;
    double speedRpm = 0.0;
    double gradeMmPerS = 0.0;
    // The radius of the trial weight (and of the correction weights) per plane.
    std::array<double, PlaneCount> radiusMm{};
    std::optional<std::array<double, PlaneCount>> planeShares;
};

// A description of the first thing wrong with the rotor's data, or none.
std::optional<std::string> CheckRotor(const RotorData& rotor);

double PermissibleUnbalance(const RotorData& rotor);

// U_per split between the planes, g·mm.
std::array<double, PlaneCount> PlaneAllowances(const RotorData& rotor);

// `total` split by any number of shares (non-negative, not all 0): total·s(k)/Σs.
std::vector<double> ShareAllowances(double total, std::span<const double> shares);

} // namespace rotekar::advice
