#include "fitted_marks.h"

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
    std::complex<double> sum;
    double masses = 0.0;
    for (const job::FittedPiece& piece : pieces) {
        if (piece.plane != plane)
            continue;
        marks.pieceDegrees.push_back(Wrapped(piece.angleDegrees));
        sum += std::polar(piece.grams, -piece.angleDegrees / DegreesPerRadian);
        masses += std::fabs(piece.grams);
    }
    marks.sumGrams = std::abs(sum);
    if (masses > 0.0 && marks.sumGrams > CancelShare * masses)
        marks.sumDegrees = Wrapped(-std::arg(sum) * DegreesPerRadian);
    else
        marks.sumGrams = 0.0;
    return marks;
}

} // namespace rotekar::report
