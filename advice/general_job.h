// A balancing job of any size: N correction planes (1 to 8), M readings per run (every sensor
// at every speed), a reference run and trial runs with weights anywhere, solved by least
// squares. The three-plane job is the case N = M = 3 with one trial weight at 0° a run.
//
// Model: every reading is linear in the weights on the rotor,
//
//     V(r) = V(0) + T·W(r),
//
// V(r) the M readings of run r as A·e^(iφ) (φ the instrument's phase), less the slow roll's
// reading where one is given; W(r) the weights on the rotor in run r as complex grams,
// m·e^(−iθ) for m grams at θ degrees from the plane's mark (θ counted as the correction's
// angle F is); the run's own weights, or with trial weights left on every run's so far.
//
// The influence table T (M × N, per gram), by least squares over the trial runs r = 1 … R−1:
//
//     Tᵀ = argmin ‖W·Tᵀ − D‖,   W = (W(r)ᵀ) (R−1 rows),   D = ((V(r) − V(0))ᵀ),
//
// by a column-pivoting QR of W, never the normal equations. It needs rank N: the runs'
// weights must span every plane. With R−1 = N it is the exact solve of the three-plane job.
//
// The correction, by least squares over the readings, each weighed by its tolerance t(i)
// (1 when none is given):
//
//     C = argmin Σ_i |(V(0) + T·C)(i) / t(i)|²,
//
// by a column-pivoting QR of diag(1/t)·T, which needs rank N as well (M ≥ N and no plane
// that no reading sees). The ranks are judged on the matrices with their rows and columns
// scaled to largest magnitude 1, so that no unit of a sensor or size of a weight decides.
#pragma once

#include <complex>
#include <optional>
#include <vector>

#include <Eigen/Core>

namespace rotekar::advice {

inline constexpr int MostGeneralPlanes = 8;

struct GeneralWeight {
    int plane = 0; // 0-based
    double grams = 0.0;
    double angleDegrees = 0.0; // from the plane's mark, counted as F is
};

struct GeneralRun {
    Eigen::VectorXcd readings; // M, as A·e^(iφ)
    std::vector<GeneralWeight> weights;
};

struct GeneralJob {
    int planes = 0;
    std::vector<GeneralRun> runs; // the reference first, then the trial runs
    std::optional<Eigen::VectorXcd> slowRoll;
    bool trialWeightsLeftOn = false;
    std::optional<Eigen::VectorXd> tolerances; // M, each > 0
};

enum class GeneralStatus {
    Results,
    // The shapes do not fit (planes outside 1-8, a readings list of another length, fewer
    // trial runs than planes, a trial run without weights, a weight in no plane, a tolerance
    // not above 0, a number that is not finite): the request's reader names the member.
    InvalidShape,
    WeightsDoNotSpan, // the trial runs' weights leave a plane (or a combination) unexcited
    TableDeficient,   // the readings cannot tell the planes apart
    Overflow,         // a figure beyond the double range
};

// The least-squares misfit of the influence table, with more trial runs than planes: per
// reading, the root mean square over the trial runs of |V(r) − V(0) − T·W(r)|.
struct TableFit {
    Eigen::VectorXd misfit;
    int largest = 0; // the reading with the largest misfit
};

struct GeneralOutcome {
    GeneralStatus status = GeneralStatus::InvalidShape;
    Eigen::MatrixXcd table;           // M × N, per gram
    Eigen::VectorXcd correction;      // N complex grams
    std::vector<double> grams;        // |C(k)|
    std::vector<double> angleDegrees; // −arg C(k) in [0, 360): where to put it, as F
    Eigen::VectorXcd residual;        // V(0) + T·C: the vibration predicted after the correction
    std::optional<TableFit> fit;
    // σ_max / σ_min of T with its rows and columns scaled to largest magnitude 1.
    double conditionNumber = 0.0;
};

// The weights on the rotor in each trial run (R−1 rows, N columns), complex grams.
Eigen::MatrixXcd WeightsOnRotor(const GeneralJob& job);

// Whether the shapes fit (see GeneralStatus::InvalidShape).
bool ShapesFit(const GeneralJob& job);

GeneralOutcome SolveGeneralJob(const GeneralJob& job);

} // namespace rotekar::advice
