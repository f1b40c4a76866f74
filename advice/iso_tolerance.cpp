/*
 * Checks a rotor's data and works out the unbalance each plane may keep. PlaneAllowances passes
 * the total from PermissibleUnbalance through ShareAllowances. None of the three checks its input,
 * so CheckRotor has to pass first: they divide by the speed and by the sum of the shares.
 */
#include "iso_tolerance.h"

#include <algorithm>
#include <cmath>

namespace rotekar::advice {

namespace {

// isfinite is needed for infinity, which the comparison alone would let through.
bool Positive(double v) {
    return std::isfinite(v) && v > 0.0;
}

} // namespace

std::optional<std::string> CheckRotor(const RotorData& rotor) {
    if (!Positive(rotor.massKg))
        return "the rotor's mass must be a positive number of kilograms";
    if (!Positive(rotor.speedRpm))
        return "the service speed must be a positive number of revolutions per minute";
    if (!Positive(rotor.gradeMmPerS))
        return "the balance quality grade must be a positive number of mm/s";
    for (double r : rotor.radiusMm) {
        if (!Positive(r))
            return "every plane's radius must be a positive number of millimetres";
    }
    if (rotor.planeShares) {
        double sum = 0.0;
        for (double s : *rotor.planeShares) {
            if (!std::isfinite(s) || s < 0.0)
                return "a plane's share must be a number of at least 0";
            sum += s;
        }
        // One plane may have a share of 0, but not all of them. Finite shares can still add up to
        // infinity, hence the second test.
        if (!(sum > 0.0) || !std::isfinite(sum))
            return "the planes' shares must not all be 0";
    }
    return std::nullopt;
}

double PermissibleUnbalance(const RotorData& rotor) {
    // Grade 6.3, 100 kg and 3000 rpm give 9549·6.3·100/3000 = 2005.29 g·mm.
    return IsoUnbalanceConstant * rotor.gradeMmPerS * rotor.massKg / rotor.speedRpm;
}

std::vector<double> ShareAllowances(double total, std::span<const double> shares) {
    double sum = 0.0;
    for (double s : shares)
        sum += s;
    std::vector<double> allowance(shares.size());
    for (std::size_t k = 0; k < shares.size(); ++k) {
        // A share of at most the whole keeps a finite total finite.
        const double product = total * shares[k];
        // A total of 2000 with shares 1, 1 and 2 splits into 500, 500 and 1000.
        allowance[k] = std::isfinite(product) ? product / sum : total * (shares[k] / sum);
    }
    return allowance;
}

std::array<double, PlaneCount> PlaneAllowances(const RotorData& rotor) {
    std::array<double, PlaneCount> shares{1.0, 1.0, 1.0};
    if (rotor.planeShares)
        shares = *rotor.planeShares;
    const std::vector<double> split = ShareAllowances(PermissibleUnbalance(rotor), shares);
    std::array<double, PlaneCount> allowance{};
    std::copy(split.begin(), split.end(), allowance.begin());
    return allowance;
}

} // namespace rotekar::advice
