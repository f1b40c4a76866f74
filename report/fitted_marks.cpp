#include "fitted_marks.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace rotekar::report {

namespace {

constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;
// Pieces whose sum is below this share of their masses cancel up to rounding: their sum
// has no direction worth drawing.
constexpr double CancelShare = 1e-9;

double Wrapped(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0)
        wrapped += 360.0;
    return wrapped >= 360.0 ? 0.0 : wrapped;
}

} // namespace

FittedMarks FittedMarksOfPlane(const std::vector<job::FittedPiece>& pieces, int plane) {
    FittedMarks marks;
    // In shares of `unit` grams: 1, or the largest piece when the grams' sum leaves the range
    // of numbers, so that the sum still has its direction and only its mass reads н.д.
    const auto sumOf = [&](double unit, double& masses) {
        std::complex<double> sum;
        masses = 0.0;
        for (const job::FittedPiece& piece : pieces) {
            if (piece.plane != plane)
                continue;
            sum += std::polar(piece.grams / unit, -piece.angleDegrees / DegreesPerRadian);
            masses += std::fabs(piece.grams) / unit;
        }
        return sum;
    };
    double largest = 0.0;
    for (const job::FittedPiece& piece : pieces) {
        if (piece.plane != plane)
            continue;
        marks.pieceDegrees.push_back(Wrapped(piece.angleDegrees));
        largest = std::max(largest, std::fabs(piece.grams));
    }
    double masses = 0.0;
    double unit = 1.0;
    std::complex<double> sum = sumOf(unit, masses);
    if (!std::isfinite(masses) || !std::isfinite(std::abs(sum))) {
        unit = largest;
        sum = sumOf(unit, masses);
    }
    if (masses > 0.0 && std::abs(sum) > CancelShare * masses) {
        marks.sumDegrees = Wrapped(-std::arg(sum) * DegreesPerRadian);
        marks.sumGrams = std::abs(sum) * unit;
    }
    return marks;
}

} // namespace rotekar::report
