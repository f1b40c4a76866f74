#include "polar.h"

#include <cmath>

#include "extended.h"

namespace rotekar {

namespace {

constexpr double TrigLimit = 9223372036854775808.0; // 2^63

} // namespace

double Cosine(double angle) {
    return std::fabs(angle) >= TrigLimit ? 0.0 : std::cos(angle);
}

double Sine(double angle) {
    return std::fabs(angle) >= TrigLimit ? 0.0 : std::sin(angle);
}

Components ToComponents(PolarValue v) {
    return {v.magnitude * Cosine(v.angle), v.magnitude * Sine(v.angle)};
}

Components ReadingDifference(PolarValue later, PolarValue earlier) {
    const Components l = ToComponents(later);
    const Components e = ToComponents(earlier);
    return {l.x - e.x, l.y - e.y};
}

double Modulus(double x, double y) {
    // The extended format's exponent range holds the squares of any double.
    const long double lx = x;
    const long double ly = y;
    return RoundToDoubleOrInfinity(std::sqrt(lx * lx + ly * ly));
}

std::optional<double> AngleFromComponents(double x, double y, double limit) {
    const double xs = std::fabs(x) < limit ? 0.0 : x;
    const double ys = std::fabs(y) < limit ? 0.0 : y;
    // The quotient comes from the unsnapped components and is rounded to double like every
    // other operation; one beyond the double range is ±infinity, whose arctangent is ±π/2.
    const auto arctangent = [&] { return std::atan(y / x); };
    if (xs > 0.0)
        return arctangent();
    if (xs < 0.0)
        return arctangent() + Pi;
    if (ys > 0.0)
        return HalfPi;
    if (ys < 0.0)
        return ThreeHalvesPi;
    return std::nullopt;
}

PolarValue PolarProduct(PolarValue p, PolarValue q, PolarValue r) {
    const long double firstTwo = static_cast<long double>(p.magnitude) * q.magnitude;
    const long double magnitude = firstTwo * r.magnitude;
    return {RoundToDoubleOrInfinity(magnitude), p.angle + q.angle + r.angle};
}

PolarValue Negate(PolarValue v) {
    return {v.magnitude, v.angle + Pi};
}

Components SignedSum(const std::vector<SignedTerm>& terms) {
    return SignedSum(std::span<const SignedTerm>(terms));
}

Components SignedSum(std::span<const SignedTerm> terms) {
    Components sum;
    for (const SignedTerm& term : terms) {
        const double x = term.value.magnitude * Cosine(term.value.angle);
        const double y = term.value.magnitude * Sine(term.value.angle);
        if (term.sign < 0) {
            sum.x -= x;
            sum.y -= y;
        } else {
            sum.x += x;
            sum.y += y;
        }
    }
    return sum;
}

double WrapAngle(double angle) {
    if (angle < 0.0)
        angle += TwoPi;
    if (angle > TwoPi)
        angle -= TwoPi;
    return angle;
}

} // namespace rotekar
