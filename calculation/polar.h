// Vectors in the plane held as magnitude and angle, and the operations the balancing
// calculation is built from. Every result is rounded to double; angles are never reduced
// unless an operation says so.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace rotekar {

constexpr double Pi = 3.141592653589793;
constexpr double HalfPi = 1.5707963267948966;
constexpr double ThreeHalvesPi = 4.71238898038469;
constexpr double TwoPi = 6.283185307179586;
constexpr double DegreesPerRadian = 57.29577951308232;
constexpr double SnapLimit = 0.0001;

struct PolarValue {
    double magnitude = 0.0;
    double angle = 0.0; // radians
};

struct Components {
    double x = 0.0; // real part
    double y = 0.0; // imaginary part
};

struct SignedTerm {
    int sign; // +1 or -1
    PolarValue value;
};

// Cosine and sine are 0 for arguments of magnitude 2^63 and more.
double Cosine(double angle);
double Sine(double angle);

Components ToComponents(PolarValue v);
Components ReadingDifference(PolarValue later, PolarValue earlier);
// sqrt(x² + y²) without intermediate underflow or overflow: 0 only for (0, 0).
double Modulus(double x, double y);
// Tests the snapped copies (|c| < limit counts as 0) but divides the unsnapped
// components; std::nullopt when both snapped copies are 0.
std::optional<double> AngleFromComponents(double x, double y, double limit);
// Magnitudes and angles multiplied and added left to right; the first product of the
// magnitudes is held in a wider format.
PolarValue PolarProduct(PolarValue p, PolarValue q, PolarValue r);
PolarValue Negate(PolarValue v);
Components SignedSum(std::span<const SignedTerm> terms);
Components SignedSum(const std::vector<SignedTerm>& terms);
// One step each way: below 0 add 2π, then above 2π subtract 2π.
double WrapAngle(double angle);

} // namespace rotekar
