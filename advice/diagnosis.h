// Which mistake, if any, explains the check run: each likely field mistake predicts its own
// check run, and the one the measurement tells from correct placement and fits best is named.
//
// The candidates, each a change to the prediction V(1) + C·F (check_run.h):
// - angles_mirrored: every piece went on at the angle counted the other way round from the
//   same zero, −θ for θ, so the weights act as the conjugates of F;
// - wrong_plane: the weights of two planes were exchanged (all three pairs are tried);
// - sensor_reversed: the sensor of plane d read turned by 180° in run 1 against the later runs
//   (refitted after run 1): the true run 1 is −V(1, d) there, and in a job with its own trial
//   runs the table's row d is rebuilt from it; with a stored table only run 1 turns.
//   A sensor turned for the check run alone cannot be told from the check run once the
//   correction was good, and it does not change the verdict. One turned for runs 1-4 alike
//   turns row d of run 1 and of the table together: the correction is the right one;
// - trial_weight_left: the trial weight of plane k still sits at position 0 (only when the
//   table comes from this job's trial runs);
// - weight_scale: the weight of plane p acts k times as strongly as it should (fitted at the
//   wrong radius, or of the wrong mass), k real and positive: the weights act as F with F(p)
//   times k;
// - reference_shift: every phase of the check run is turned by one angle φ against runs 1-4
//   (the phase mark or the reference sensor moved before the check run): the check run reads
//   e^(iφ)·(V(1) + C·F).
// The last two carry a parameter, fitted to the check run (below).
//
// Misfit of a candidate h: χ²(h) = Σ_d |V(c, d) − P(h, d)|² / σ²(h, d). Every reading has a
// relative complex error of variance s² = (a² + b²)/3 (uniform within ±a in amplitude and ±b
// in phase), plus the same again from the run-to-run repeatability, a factor common to a run's
// three readings (at one sensor it acts like a second error of that reading; the correlation
// between sensors is left out). So σ²(h, d) = s²·(Σ_r |∂P(h, d)/∂V_r · V_r|² + |V(c, d)|²),
// the sum over every reading the prediction is made of. The prediction is linear in the
// readings, so each term is exact.
//
// Thresholds, derived (not calibrated on the campaign): the difference at each sensor is a sum
// of many small independent errors, taken as complex normal with the variance above, so under
// the right candidate χ² is a sum of three unit exponentials, Gamma(3, 1), with
// P(χ² > x) = e^(−x)·(1 + x + x²/2): mean 3, above 4.5 in 17.4 % of jobs, above
// RejectLimit = 6.296 in 5 %, above AcceptLimit = 12 in 0.05 %. Uniform errors are not normal:
// a sum of few of them has lighter tails, while an amplitude and a phase error of different
// size make the error at a sensor elongated, which widens them; bench/job_campaign.cpp
// measures the rate on clean jobs with uniform errors (docs/balancing-job.md: 1.3-2.6 % at
// 2 %/2°, 5 %/5° and 10 %/10°).
//
// Separation of a candidate: δ(h) = √(Σ_d |P(h, d) − P(none, d)|² / σ²(none, d)), how far
// the check run the mistake predicts lies from the one correct placement predicts, in units
// of the prediction's reading error. The gain g(h) = χ²(none) − χ²(h) is, without the
// mistake, about normal with mean −δ² and variance 2δ², and with it, mean +δ², same variance.
//
// A candidate with a fitted parameter (weight_scale's k, reference_shift's φ) always fits at
// least as well as correct placement, which it contains (k = 1, φ = 0): the parameter is the
// weighted least-squares one against correct placement's variances, k − 1 the projection of
// the misfit V(c) − P(none) onto C(·, p)·F(p), φ the angle of Σ_d conj(P(none, d))·V(c, d)/σ²,
// and the test is the likelihood ratio: without the mistake g is the square of one normal
// component of variance ½, g ~ χ²₁/2, and the candidate is taken when g ≥ FittedGainLimit,
// the two-sided 0.5 % point (3.940); four such candidates keep their share of false alarms
// under 2 %. It tells the mistake in 95 % of jobs where √2·δ ≥ 2.807 + 1.645, δ ≥
// FittedSeparationLimit = 3.148.
//
// Decision: a candidate is taken when g > 0 (it is the likelier explanation) and
// (g + δ²)/(√2·δ) ≥ FalseAlarmZ (the one-sided 5 % test against correct placement, which
// holds at every δ; for a fitted candidate the test above); among those with χ² ≤ AcceptLimit the
// smallest χ² is named, a fitted candidate's counted FittedPenalty higher. When none is named and
// χ²(none) > RejectLimit, the check run is unexplained. The earlier rule (χ²(none) above
// RejectLimit and a candidate 1.5 times better) measured the rejection over all three sensors while
// a reversed sensor moves only its own: it missed one such job in nine at 5 %/5°.
//
// One weight or the whole table: when every weight acts k·e^(iφ) times as strongly (a table
// that drifted since the trial runs, which a trim with the updated table puts right), one
// plane's scale fits too, a little less well. weight_scale is named only where it fits better
// than that whole-table change, P(none) + (c − 1)·C·F with one complex c fitted the same way
// (tableChangeMisfit). Charging the change's one more parameter (a margin of 2) named
// weight_scale again for a table off by 15 % and 6°, an instruction to change a weight that is
// right; without the margin weight_scale is named in fewer jobs where it was made (the
// campaign, balancing-job.md), and the trim from the updated table is given there instead. The same
// change does not count against "unexplained": a phase reference moved after run 1 turns the trial
// runs and the check run alike and is fitted by it as well, and must still send the technician to
// the phase mark.
//
// Beyond telling: no rule can name a mistake in 95 % of jobs where it was made while naming it
// in at most 5 % of jobs where it was not (Neyman-Pearson, one known alternative) unless
// √2·δ ≥ 2·FalseAlarmZ, δ ≥ SeparationLimit = 2.326 (FittedSeparationLimit for a fitted
// candidate, with δ at the parameter actually made). bench/job_campaign.cpp counts the jobs
// whose mistake lies below it apart; they are still named when the readings allow.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "advice_settings.h"
#include "job_readings.h"

namespace rotekar::advice {

enum class Cause {
    None,
    AnglesMirrored,
    WrongPlane,
    SensorReversed,
    TrialWeightLeft,
    WeightScale,
    ReferenceShift
};

// The stable English keys: none, angles_mirrored, wrong_plane, sensor_reversed,
// trial_weight_left, weight_scale, reference_shift.
std::string_view CauseKey(Cause cause);

// The 95 % point of Gamma(3, 1) (see above).
inline constexpr double RejectLimit = 6.296;
inline constexpr double AcceptLimit = 12.0;
// The two-sided 0.5 % point of a normal component of variance ½, squared: χ²₁(0.995)/2, and the
// separation at which it names the mistake in 95 % of jobs, (2.807 + 1.645)/√2.
inline constexpr double FittedGainLimit = 3.940;
inline constexpr double FittedSeparationLimit = 3.148;
// What a fitted candidate's misfit is charged when compared with the others': without the
// mistake its parameter lowers χ² by χ²₁/2, ½ on average, and far more in the tail; a mistake
// without a parameter that fits as well is the likelier one.
inline constexpr double FittedPenalty = 2.0;
// The least k weight_scale is fitted to.
inline constexpr double MinimumScale = 0.1;
// The one-sided 95 % point of the normal distribution, and √2 times it (see above).
inline constexpr double FalseAlarmZ = 1.645;
inline constexpr double SeparationLimit = 2.326;

struct Mistake {
    Cause cause = Cause::None;
    // wrong_plane: the two planes (0-2) whose weights were exchanged; sensor_reversed and
    // trial_weight_left and weight_scale: the plane in first; otherwise −1.
    int plane = -1;
    int otherPlane = -1;
    // weight_scale: k, how many times as strongly the plane's weight acts; 1 otherwise.
    double scale = 1.0;
    // reference_shift: φ in degrees, the turn of every phase of the check run as read (the
    // sense in which the instrument's phase grows); 0 otherwise.
    double angleDegrees = 0.0;
};

// Whether the cause carries a parameter fitted to the check run.
bool HasFittedParameter(Cause cause);

struct MistakeFit {
    Mistake mistake;
    ComplexVector predicted;
    double misfit = 0.0; // χ²
    // χ² with the table's trial runs taken as exact: only run 1's and the check run's reading
    // errors in σ² (trim.h: whether the check run shows the table to be wrong).
    double misfitTableExact = 0.0;
    Eigen::Vector3d variance = Eigen::Vector3d::Zero(); // σ²(h, d)
    double separation = 0.0;                            // δ(h); 0 for correct placement itself
};

struct Diagnosis {
    Mistake named;                // cause None when nothing is named
    MistakeFit correct;           // correct placement
    bool unexplained = false;     // correct placement rejected and no mistake fits
    std::vector<MistakeFit> fits; // every candidate mistake, in the order tried
    // χ² of every weight acting the same complex factor c times as strongly (see above).
    double tableChangeMisfit = 0.0;
};

// The candidates for this job, in the order tried (the fitted parameters at k = 1, φ = 0).
std::vector<Mistake> CandidateMistakes(const JobReadings& readings);

// The weights the rotor carries under the mistake, in units of mass as complex vectors.
ComplexVector WeightsUnder(const Mistake& mistake, const JobReadings& readings,
                           const ComplexVector& fitted);
// The readings as they truly were under the mistake (sensor_reversed turns run 1 there).
JobReadings ReadingsUnder(const Mistake& mistake, const JobReadings& readings);

ComplexVector PredictUnder(const Mistake& mistake, const JobReadings& readings,
                           const ComplexVector& fitted);

// `repeatability`: the run-to-run error (advice_settings.h); none by default.
MistakeFit FitMistake(const Mistake& mistake, const JobReadings& readings,
                      const ComplexVector& fitted, const ComplexVector& check,
                      const Accuracy& accuracy,
                      const Accuracy& repeatability = NoRepeatabilityError);

// δ of `candidate` against `correct` (both from FitMistake on the same job).
double Separation(const MistakeFit& candidate, const MistakeFit& correct);
// `candidate` with its parameter fitted to the check run against `correct` (FitMistake of
// correct placement); a cause without a parameter is returned as it is. k is kept positive.
Mistake FitParameter(const Mistake& candidate, const JobReadings& readings,
                     const ComplexVector& fitted, const ComplexVector& check,
                     const MistakeFit& correct);

// How far `candidate`'s check run lies from the nearest whole-table change, P(none) +
// (c − 1)·C·F, in units of correct placement's reading error: below FittedSeparationLimit no
// rule tells one weight's scale from a table that changed as a whole (see above).
double TableChangeSeparation(const MistakeFit& candidate, const JobReadings& readings,
                             const ComplexVector& fitted, const MistakeFit& correct);

// Whether the check run tells `candidate` (its separation set) from correct placement.
bool Tells(const MistakeFit& candidate, const MistakeFit& correct);

Diagnosis Diagnose(const JobReadings& readings, const ComplexVector& fitted,
                   const ComplexVector& check, const Accuracy& accuracy,
                   const Accuracy& repeatability = NoRepeatabilityError);

} // namespace rotekar::advice
