// A check run of a job of any size: the vibration the job predicted for it against what was
// measured, the residual unbalance per plane through the table with its 90 % range against
// the plane's share of U_per, the one next step, and the trim when that step is the trim.
//
// The rules are the three-plane job's (check_advice.h, residual_unbalance.h, next_step.h) for
// any number of planes and readings, with two differences:
// - No named placement mistakes: the diagnosis's candidates (mirrored angles, exchanged planes,
//   a reversed sensor, a trial weight left on, a weight's scale, a moved reference) are worked
//   out for three planes and three sensors. What is kept is its test of correct placement,
//   χ²(none) = Σ_i |V(c, i) − P(i)|² / σ²(i) with P = V(0) + T·F, whose variance is exact for
//   a prediction linear in the readings:
//     σ²(i) = s²·(|1 − Σ_r a(r)|²·|V(0, i)|² + Σ_r |a(r)|²·|V(r, i)|² + |V(c, i)|²),
//   a = Pᵀ·F the share of each trial run in the prediction (P the table's map, general_solve.h)
//   and s² the relative variance of one reading (with the run-to-run repeatability added). The
//   slow roll cancels in V(c) − P. Under correct placement χ² is about Gamma(M, 1); the check
//   run is unexplained (check the reference) beyond its 95 % point, RejectLimit for M = 3.
// - The trim is planned on the table as measured: in the three-plane job an updated table is
//   used only after a named mistake, which this job does not name.
// The draws follow GeneralCopies (each reading within the accuracy, each run within the
// repeatability) rather than the three-plane tolerance's combined accuracy per reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <Eigen/Core>

#include "advice_settings.h"
#include "check_advice.h"
#include "general_job.h"
#include "general_pieces.h"
#include "next_step.h"
#include "residual_unbalance.h"
#include "trim_spread.h"

namespace rotekar::advice {

struct GeneralRotor {
    double massKg = 0.0;
    double speedRpm = 0.0;
    double gradeMmPerS = 0.0;
    std::vector<double> radiusMm; // per plane
    std::optional<std::vector<double>> planeShares;
};

// A description of the first thing wrong with the rotor's data for `planes` planes, or none.
std::optional<std::string> CheckGeneralRotor(const GeneralRotor& rotor, int planes);

double PermissibleUnbalance(const GeneralRotor& rotor);
// U_per split between the planes (equal shares by default), g·mm.
std::vector<double> PlaneAllowances(const GeneralRotor& rotor);

struct GeneralTolerance {
    double permissibleGmm = 0.0;
    std::vector<PlaneTolerance> planes; // without the proved bounds
    Verdict verdict = Verdict::Undecided;
    int draws = 0;
    int singularDraws = 0;
};

// The residual unbalance per plane, u = −x with x the weights that cancel the check run
// (less the slow roll) by least squares, |u(k)|·r(k) g·mm, and its 90 % range over `draws`
// seeded copies; the verdict as JudgeTolerance gives it.
GeneralTolerance JudgeGeneralTolerance(const GeneralJob& job, const Eigen::VectorXcd& check,
                                       const GeneralRotor& rotor, const AdviceSettings& settings,
                                       std::uint64_t seed = ToleranceSeed,
                                       int draws = ToleranceDraws);

// χ²(none) of the check run against V(0) + T·F (above), and its limit for M readings.
double GeneralCheckMisfit(const GeneralJob& job, const Eigen::MatrixXcd& table,
                          const Eigen::VectorXcd& onRotor, const Eigen::VectorXcd& check,
                          const AdviceSettings& settings);
// The 95 % point of Gamma(M, 1): P(χ² > x) = e^(−x)·Σ_{j<M} x^j/j! = 5 %.
double GeneralRejectLimit(int readings);

struct GeneralCheck {
    Eigen::VectorXcd predicted; // V(0) + T·F, as read (slow roll included)
    Eigen::VectorXcd measured;
    std::optional<GeneralTolerance> tolerance; // with the rotor's data
    double misfit = 0.0;
    double misfitLimit = 0.0;
    bool unexplained = false;    // misfit > misfitLimit
    bool weightsMissing = false; // the check run reads as the reference (CheckRunLikeRunOne)
    NextStep nextStep = NextStep::RepeatCheckRun;
    // Complex grams to add, only when the next step is the trim.
    std::optional<Eigen::VectorXcd> trim;
    std::optional<NoTrimReason> noTrim;
    std::optional<TrimSpread> trimSpread; // percentiles of the whole only; with weights to add
    bool trimHelps = false;
};

// `outcome` with results; `onRotor` the weights on the rotor, complex grams (the advised
// pieces, or the exact correction).
GeneralCheck JudgeGeneralCheckRun(const GeneralJob& job, const GeneralOutcome& outcome,
                                  const Eigen::VectorXcd& onRotor, const Eigen::VectorXcd& check,
                                  const std::optional<GeneralRotor>& rotor,
                                  const AdviceSettings& settings,
                                  int toleranceDraws = ToleranceDraws,
                                  int trimDraws = TrimSpreadDraws);

// The weights the technician put on when not told otherwise: the advised pieces
// (general_pieces.h) where the rotor has positions or weights come in steps, else the exact
// correction; each plane by its own positions and step where `places` gives them; complex
// grams.
Eigen::VectorXcd AdvisedGeneralWeights(const GeneralOutcome& outcome,
                                       const AdviceSettings& settings,
                                       const PlanePlaces& places = {});

} // namespace rotekar::advice
