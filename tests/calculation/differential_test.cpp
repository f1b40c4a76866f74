// The solver against an independent computation: the same complex system written with
// std::complex and solved by Gaussian elimination with partial pivoting.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <random>

#include "correction.h"

namespace rotekar {
namespace {

using Complex = std::complex<long double>;
using Vector3 = std::array<Complex, 3>;
using Matrix3 = std::array<Vector3, 3>;

Vector3 SolveByElimination(Matrix3 a, Vector3 b) {
    for (int col = 0; col < 3; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 3; ++row) {
            if (std::abs(a[row][col]) > std::abs(a[pivot][col]))
                pivot = row;
        }
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (int row = col + 1; row < 3; ++row) {
            const Complex factor = a[row][col] / a[col][col];
            for (int k = col; k < 3; ++k)
                a[row][k] -= factor * a[col][k];
            b[row] -= factor * b[col];
        }
    }
    Vector3 x;
    for (int row = 2; row >= 0; --row) {
        Complex sum = b[row];
        for (int k = row + 1; k < 3; ++k)
            sum -= a[row][k] * x[k];
        x[row] = sum / a[row][row];
    }
    return x;
}

// Smallest singular-value proxy: |det| against the product of the column norms.
long double Conditioning(const Matrix3& a) {
    const Complex det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                        a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                        a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    long double norms = 1;
    for (int col = 0; col < 3; ++col)
        norms *= std::sqrt(std::norm(a[0][col]) + std::norm(a[1][col]) + std::norm(a[2][col]));
    return std::abs(det) / norms;
}

double AngleDistance(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

TEST(DifferentialTest, AgreesWithComplexEliminationOnRandomSheets) {
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> amplitude(0.1, 50.0);
    std::uniform_real_distribution<double> degrees(0.0, 720.0);
    constexpr long double radiansPerDegree = 0.017453292519943295769L;

    InfluenceTable table; // one table across all sheets, as in one run of the program
    int compared = 0;
    for (int sheetIndex = 0; sheetIndex < 5000; ++sheetIndex) {
        ReadingSheet sheet;
        std::array<std::array<Complex, 3>, 4> reading;
        for (int run = 0; run < 4; ++run) {
            for (int plane = 0; plane < 3; ++plane) {
                sheet.Amplitude[run][plane] = amplitude(random);
                sheet.Phase[run][plane] = static_cast<double>(degrees(random) * radiansPerDegree);
                reading[run][plane] =
                    std::polar<long double>(sheet.Amplitude[run][plane], sheet.Phase[run][plane]);
            }
        }
        Matrix3 t;
        Vector3 b;
        for (int d = 0; d < 3; ++d) {
            for (int i = 0; i < 3; ++i)
                t[d][i] = reading[i + 1][d] - reading[0][d];
            b[d] = -reading[0][d];
        }
        if (Conditioning(t) < 1e-3L)
            continue; // only well-conditioned systems say something about the solver

        const Vector3 w = SolveByElimination(t, b);
        const CorrectionOutcome outcome = ComputeCorrection(sheet, TrialMass{}, table);
        ASSERT_EQ(outcome.status, CorrectionStatus::Results) << "sheet " << sheetIndex;
        for (int k = 0; k < 3; ++k) {
            const double expectedMass = static_cast<double>(std::abs(w[k]) * 100);
            long double argument = std::arg(w[k]) * 180 / 3.14159265358979323846264338327950288L;
            if (argument < 0)
                argument += 360;
            const double expectedAngle = static_cast<double>(360 - argument);
            EXPECT_NEAR(outcome.result.mass[k] / expectedMass, 1.0, 1e-9)
                << "sheet " << sheetIndex << " plane " << k + 1;
            EXPECT_LT(AngleDistance(outcome.result.angle[k], expectedAngle), 1e-9 * 360)
                << "sheet " << sheetIndex << " plane " << k + 1;
            EXPECT_GE(outcome.result.angle[k], 0.0);
            EXPECT_LE(outcome.result.angle[k], 360.0);
        }
        ++compared;
    }
    EXPECT_GT(compared, 3000);
}

} // namespace
} // namespace rotekar
