#include "general_solve.h"

#include <cmath>

#include <Eigen/QR>

#include "polar.h"

namespace rotekar::advice {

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
    if (qr.rank() < table.cols())
        return std::nullopt;
    Eigen::VectorXcd x = qr.solve(target);
    if (!x.allFinite())
        return std::nullopt;
    return x;
}

DrawSolver::DrawSolver(const GeneralJob& job)
    : mapT_(TableMap(job).transpose()), tolerances_(job.tolerances),
      qr_(job.runs.front().readings.size(), job.planes) {}

const Eigen::MatrixXcd& DrawSolver::Table(const Eigen::MatrixXcd& runs) {
    const Eigen::Index trials = runs.cols() - 1;
    changes_.resize(runs.rows(), trials);
    for (Eigen::Index r = 0; r < trials; ++r)
        changes_.col(r) = runs.col(r + 1) - runs.col(0);
    table_.noalias() = changes_ * mapT_;
    return table_;
}

bool DrawSolver::Cancel(const Eigen::VectorXcd& vibration, Eigen::VectorXcd& x) {
    weighed_ = table_;
    target_ = -vibration;
    if (tolerances_) {
        for (Eigen::Index i = 0; i < weighed_.rows(); ++i) {
            weighed_.row(i) /= (*tolerances_)(i);
            target_(i) /= (*tolerances_)(i);
        }
    }
    if (!weighed_.allFinite() || !target_.allFinite())
        return false;
    qr_.compute(weighed_);
    if (qr_.rank() < weighed_.cols())
        return false;
    x = qr_.solve(target_);
    return x.allFinite();
}

double WeightAngleDegrees(std::complex<double> weight) {
    if (std::abs(weight) == 0.0)
        return 0.0;
    double angle = -std::arg(weight) * DegreesPerRadian;
    if (angle < 0.0)
        angle += 360.0;
    return angle >= 360.0 ? angle - 360.0 : angle;
}

} // namespace rotekar::advice
