/*
 * Solves for the influence table and for the weights that cancel a vibration, once per job or over
 * many copies of its readings. TableMap factorises the trial weights, and TableThroughMap or
 * DrawSolver::Table multiplies the result by the runs' changes. CancellingWeights takes a table as
 * an argument, whereas DrawSolver::Cancel works on the one its last Table call left in the object,
 * so Table must come first.
 */
#include "general_solve.h"

#include <algorithm>
#include <cmath>

#include <Eigen/QR>

#include "polar.h"

namespace rotekar::advice {

// Solving against the identity yields the map itself, which depends on the weights alone, so one
// factorisation serves any set of readings.
Eigen::MatrixXcd TableMap(const GeneralJob& job) {
    const Eigen::MatrixXcd weights = WeightsOnRotor(job);
    const Eigen::Index trials = weights.rows();
    return Eigen::ColPivHouseholderQR<Eigen::MatrixXcd>(weights).solve(
        Eigen::MatrixXcd::Identity(trials, trials));
}

Eigen::MatrixXcd TableThroughMap(const Eigen::MatrixXcd& map, const GeneralJob& job) {
    const Eigen::Index trials = static_cast<Eigen::Index>(job.runs.size()) - 1;
    const Eigen::Index m = job.runs.front().readings.size();
    Eigen::MatrixXcd changes(trials, m);
    // The raw readings do here, since a slow roll taken off both would drop out of the difference.
    // transpose() leaves the phases as they are; adjoint() would conjugate them.
    for (Eigen::Index r = 0; r < trials; ++r)
        changes.row(r) = (job.runs[r + 1].readings - job.runs.front().readings).transpose();
    return (map * changes).transpose();
}

Eigen::VectorXcd LessSlowRoll(const GeneralJob& job, const Eigen::VectorXcd& readings) {
    return job.slowRoll ? Eigen::VectorXcd(readings - *job.slowRoll) : readings;
}

std::optional<Eigen::VectorXcd>
CancellingWeights(const Eigen::MatrixXcd& table, const Eigen::VectorXcd& vibration,
                  const std::optional<Eigen::VectorXd>& tolerances) {
    Eigen::MatrixXcd weighed = table;
    // T·x has to come out near −V, hence the sign. A tolerance of 0.5 doubles its row and target,
    // so that reading's squared misfit counts four times.
    Eigen::VectorXcd target = -vibration;
    if (tolerances) {
        for (Eigen::Index i = 0; i < table.rows(); ++i) {
            weighed.row(i) /= (*tolerances)(i);
            target(i) /= (*tolerances)(i);
        }
    }
    if (!weighed.allFinite() || !target.allFinite())
        return std::nullopt;
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXcd> qr(weighed);
    // The rank cannot exceed the number of rows, so fewer readings than planes also end here.
    if (qr.rank() < table.cols())
        return std::nullopt;
    Eigen::VectorXcd x = qr.solve(target);
    if (!x.allFinite())
        return std::nullopt;
    return x;
}

// Kept transposed because Table holds one run per column: (P·D)ᵀ = Dᵀ·Pᵀ.
DrawSolver::DrawSolver(const GeneralJob& job)
    : mapT_(TableMap(job).transpose()), tolerances_(job.tolerances) {}

// The reference returned is to a member that the next call overwrites.
const Eigen::MatrixXcd& DrawSolver::Table(const Eigen::MatrixXcd& runs) {
    const Eigen::Index trials = runs.cols() - 1;
    changes_.resize(runs.rows(), trials);
    for (Eigen::Index r = 0; r < trials; ++r)
        changes_.col(r) = runs.col(r + 1) - runs.col(0);
    table_.noalias() = changes_ * mapT_;
    return table_;
}

bool DrawSolver::Cancel(const Eigen::VectorXcd& vibration, Eigen::VectorXcd& x) {
    // Householder QR of the weighed table in place, the target reflected along: the same
    // orthogonal factorisation as the column-pivoting one, without Eigen's per-call set-up,
    // which costs more than the arithmetic on matrices this small.
    weighed_ = table_;
    target_ = -vibration;
    const Eigen::Index m = weighed_.rows();
    const Eigen::Index n = weighed_.cols();
    if (tolerances_) {
        for (Eigen::Index i = 0; i < m; ++i) {
            weighed_.row(i) /= (*tolerances_)(i);
            target_(i) /= (*tolerances_)(i);
        }
    }
    double largest = 0.0;
    for (Eigen::Index k = 0; k < n; ++k)
        largest = std::max(largest, weighed_.col(k).norm());
    if (!std::isfinite(largest) || !target_.allFinite() || !(largest > 0.0))
        return false;
    const double threshold = QrRankShare * largest;
    for (Eigen::Index k = 0; k < n; ++k) {
        auto column = weighed_.col(k).tail(m - k);
        const double size = column.norm();
        // The negated comparison also refuses a NaN size, which std::max passes over above. With
        // fewer readings than planes the tail is empty at k = m, its norm is 0, and the loop stops
        // here.
        if (!(size > threshold))
            return false;
        const std::complex<double> lead = column(0);
        const std::complex<double> phase =
            std::abs(lead) > 0.0 ? lead / std::abs(lead) : std::complex<double>(1.0);
        // Opposite in phase to the lead, so that subtracting it adds the magnitudes and nothing
        // cancels.
        const std::complex<double> alpha = -phase * size;
        // v = x − α·e₁, H = I − 2·v·vᴴ / (vᴴ·v); vᴴ·v = 2·‖x‖·(‖x‖ + |x₀|).
        column(0) -= alpha;
        const double vNorm = 2.0 * size * (size + std::abs(lead));
        for (Eigen::Index j = k + 1; j < n; ++j) {
            auto other = weighed_.col(j).tail(m - k);
            const std::complex<double> dot = column.dot(other); // vᴴ·a
            other -= (2.0 / vNorm) * dot * column;
        }
        // The column must still hold v here, so R(k, k) is stored only after the target is
        // reflected.
        auto b = target_.tail(m - k);
        b -= (2.0 / vNorm * column.dot(b)) * column;
        column(0) = alpha; // R(k, k); the rest of the column is no longer read
    }
    x.resize(n);
    for (Eigen::Index k = n - 1; k >= 0; --k) {
        std::complex<double> sum = target_(k);
        for (Eigen::Index j = k + 1; j < n; ++j)
            sum -= weighed_(k, j) * x(j);
        x(k) = sum / weighed_(k, k);
    }
    return x.allFinite();
}

double WeightAngleDegrees(std::complex<double> weight) {
    if (std::abs(weight) == 0.0)
        return 0.0;
    // A weight of 10i has the argument 90°, giving −90 and then 270 degrees.
    double angle = -std::arg(weight) * DegreesPerRadian;
    if (angle < 0.0)
        angle += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360, which must read as 0.
    return angle >= 360.0 ? angle - 360.0 : angle;
}

} // namespace rotekar::advice
