// The pieces of the job of any size that the advice repeats on many copies of its readings:
// the influence table as a fixed linear map of the runs' changes (the weights on the rotor do
// not change from copy to copy), and the weights that cancel a vibration by least squares.
#pragma once

#include <optional>

#include <Eigen/Core>

#include "general_job.h"

namespace rotekar::advice {

// The least-squares solution of W·Tᵀ = D for every D, as one matrix: Tᵀ = P·D with
// P = W⁺ (N × (R−1)), from the column-pivoting QR of W, never the normal equations.
// `job` must have shapes that fit and weights that span every plane.
Eigen::MatrixXcd TableMap(const GeneralJob& job);

// The table (M × N, per gram) of a copy of the job's readings, with the weights' map.
Eigen::MatrixXcd TableThroughMap(const Eigen::MatrixXcd& map, const GeneralJob& job);

// A run's readings less the slow roll, where one is given.
Eigen::VectorXcd LessSlowRoll(const GeneralJob& job, const Eigen::VectorXcd& readings);

// The weights x that leave the least of `vibration` + T·x, each reading weighed by its
// tolerance: argmin Σ_i |(V + T·x)(i) / t(i)|², by a column-pivoting QR. None when the
// weighed table has not full column rank by the QR's own threshold, or a figure overflows.
std::optional<Eigen::VectorXcd> CancellingWeights(const Eigen::MatrixXcd& table,
                                                  const Eigen::VectorXcd& vibration,
                                                  const std::optional<Eigen::VectorXd>& tolerances);

// A column whose part below the diagonal is at most this share of the largest column's norm
// leaves the weighed table without full rank in the draws (a few hundred roundings).
inline constexpr double QrRankShare = 1e-13;

// The same solves on many copies of one job's readings, without allocating per copy.
class DrawSolver {
  public:
    // `job` must have shapes that fit and weights that span every plane.
    explicit DrawSolver(const GeneralJob& job);

    // The table of readings whose run r stands in column r (M × R): the map applied to the
    // changes from the reference.
    const Eigen::MatrixXcd& Table(const Eigen::MatrixXcd& runs);
    // CancellingWeights on the last table, into `x`, by a Householder QR without pivoting;
    // false without a solution (a column within QrRankShare of the others' span).
    bool Cancel(const Eigen::VectorXcd& vibration, Eigen::VectorXcd& x);

  private:
    Eigen::MatrixXcd mapT_; // Pᵀ, (R−1) × N
    std::optional<Eigen::VectorXd> tolerances_;
    Eigen::MatrixXcd changes_;
    Eigen::MatrixXcd table_;
    Eigen::MatrixXcd weighed_;
    Eigen::VectorXcd target_;
};

// Where a weight x(k) is put: |x| grams at −arg x, 0 to <360 degrees from the plane's mark (0
// for no weight).
double WeightAngleDegrees(std::complex<double> weight);

} // namespace rotekar::advice
