// Which mistake, if any, explains the check run: each likely field mistake predicts its own
// check run, and the one that fits the measurement clearly better than correct placement is
// named.
//
// The candidates, each a change to the prediction V(1) + C·F (check_run.h):
// - angles_mirrored: every piece went on at the angle counted the other way round from the
//   same zero, −θ for θ, so the weights act as the conjugates of F;
// - wrong_plane: the weights of two planes were exchanged (all three pairs are tried);
// - sensor_reversed: the sensor of plane d read turned by 180° in run 1 against the later runs
//   (refitted after run 1): the true run 1 is −V(1, d) there, and in a job with its own trial
//   runs the table's row d is rebuilt from it; with a stored table only run 1 turns.
//   A sensor turned for the check run alone cannot be told from the check run once the
//   correction was good, and it does not change the verdict;
// - trial_weight_left: the trial weight of plane k still sits at position 0 (only when the
//   table comes from this job's trial runs).
//
// Misfit of a candidate h: χ²(h) = Σ_d |V(c, d) − P(h, d)|² / σ²(h, d). Every reading has a
// relative complex error of variance s² = (a² + b²)/3 (uniform within ±a in amplitude and ±b
// in phase), so σ²(h, d) = s²·(Σ_r |∂P(h, d)/∂V_r · V_r|² + |V(c, d)|²), the sum over every
// reading the prediction is made of. The prediction is linear in the readings, so each term
// is exact. Under the right candidate χ² is about a sum of three unit exponentials: mean 3,
// above 4.5 in about one job of ten, above 12 in under one of a thousand.
//
// Decision: correct placement stands unless χ²(none) > RejectLimit. A mistake is named when its
// χ² is at most AcceptLimit and at most χ²(none) / ClearRatio; among several, the smallest.
// Both conditions together keep false alarms rare: a job without a mistake rarely has an
// alternative that fits one and a half times better (bench/job_campaign.cpp measures it).
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "advice_settings.h"
#include "job_readings.h"

namespace rotekar::advice {

enum class Cause { None, AnglesMirrored, WrongPlane, SensorReversed, TrialWeightLeft };

// The stable English keys: none, angles_mirrored, wrong_plane, sensor_reversed,
// trial_weight_left.
std::string_view CauseKey(Cause cause);

inline constexpr double RejectLimit = 4.5;
inline constexpr double AcceptLimit = 12.0;
inline constexpr double ClearRatio = 1.5;

struct Mistake {
    Cause cause = Cause::None;
    // wrong_plane: the two planes (0-2) whose weights were exchanged; sensor_reversed and
    // trial_weight_left: the plane in first; otherwise −1.
    int plane = -1;
    int otherPlane = -1;
};

struct MistakeFit {
    Mistake mistake;
    ComplexVector predicted;
    double misfit = 0.0; // χ²
};

struct Diagnosis {
    Mistake named;                // cause None when nothing is named
    MistakeFit correct;           // correct placement
    bool unexplained = false;     // correct placement rejected and no mistake fits
    std::vector<MistakeFit> fits; // every candidate mistake, in the order tried
};

// The candidates for this job, in the order tried.
std::vector<Mistake> CandidateMistakes(const JobReadings& readings);

// The weights the rotor carries under the mistake, in units of mass as complex vectors.
ComplexVector WeightsUnder(const Mistake& mistake, const JobReadings& readings,
                           const ComplexVector& fitted);
// The readings as they truly were under the mistake (sensor_reversed turns run 1 there).
JobReadings ReadingsUnder(const Mistake& mistake, const JobReadings& readings);

ComplexVector PredictUnder(const Mistake& mistake, const JobReadings& readings,
                           const ComplexVector& fitted);

MistakeFit FitMistake(const Mistake& mistake, const JobReadings& readings,
                      const ComplexVector& fitted, const ComplexVector& check,
                      const Accuracy& accuracy);

Diagnosis Diagnose(const JobReadings& readings, const ComplexVector& fitted,
                   const ComplexVector& check, const Accuracy& accuracy);

} // namespace rotekar::advice
