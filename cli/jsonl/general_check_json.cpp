/*
 * Writes how the check run of a job of any size came out: predicted against measured vibration for
 * each reading, then tolerance, diagnosis and trim. The judgement is already made in the run; this
 * code picks the members and marks what is absent with null. Vibrations, verdict names and the
 * trim's shared members go through the three-plane job's writers, so a change there shows in both
 * answers.
 */
#include "jsonl/general_check_json.h"

#include <cmath>

#include "general_check.h"
#include "general_solve.h"
#include "jsonl/follow_up_json.h"
#include "jsonl/general_advice_json.h"
#include "polar.h"
#include "residual_unbalance.h"

namespace rotekar::cli {

namespace {

using namespace rotekar::advice;

void Tolerance(JsonWriter& json, const GeneralTolerance& t) {
    json.BeginObject();
    Member(json, "permissible_gmm_total", t.permissibleGmm);
    json.Key("planes");
    json.BeginArray();
    // The planes are stored by position from 0 and numbered from 1 in the answer; their count
    // follows the job instead of being fixed at three.
    for (std::size_t k = 0; k < t.planes.size(); ++k) {
        const PlaneTolerance& p = t.planes[k];
        json.BeginObject();
        Member(json, "plane", static_cast<int>(k) + 1);
        Member(json, "permissible_gmm", p.permissibleGmm);
        Member(json, "residual_gmm", p.residualGmm);
        Member(json, "residual_gmm_p5", p.residualLowGmm);
        Member(json, "residual_gmm_p95", p.residualHighGmm);
        Member(json, "residual_percent_of_share", PercentOfShare(p.residualGmm, p.permissibleGmm));
        Member(json, "residual_percent_of_share_p5",
               PercentOfShare(p.residualLowGmm, p.permissibleGmm));
        Member(json, "residual_percent_of_share_p95",
               PercentOfShare(p.residualHighGmm, p.permissibleGmm));
        Member(json, "verdict", VerdictKey(p.verdict));
        json.EndObject();
    }
    json.EndArray();
    Member(json, "verdict", VerdictKey(t.verdict));
    Member(json, "draws", t.draws);
    // Given beside the total number of draws so that a reader can see how many of them were
    // singular.
    Member(json, "singular_draws", t.singularDraws);
    Member(json, "seed", ToleranceSeed);
    json.EndObject();
}

void Trim(JsonWriter& json, const GeneralCheck& c, const AdviceSettings& settings,
          const PlanePlaces& places) {
    json.BeginObject();
    json.Key("add");
    if (c.trim) {
        json.BeginArray();
        for (Eigen::Index k = 0; k < c.trim->size(); ++k) {
            // Each trim weight is one complex number: its magnitude is the grams, and its
            // direction is turned into an angle by WeightAngleDegrees.
            const double grams = std::abs((*c.trim)(k));
            const double angle = WeightAngleDegrees((*c.trim)(k));
            json.BeginObject();
            Member(json, "plane", static_cast<int>(k) + 1);
            Member(json, "grams", grams);
            Member(json, "angle_degrees", angle);
            // The pieces are fitted from the unrounded weight with this plane's own settings,
            // looked up by the index from 0, not the printed number.
            WriteGeneralPieces(json, grams, angle,
                               PlaneSettings(settings, places, static_cast<int>(k)));
            json.EndObject();
        }
        json.EndArray();
    } else {
        json.Null();
    }
    WriteTrimHelps(json, c.trimHelps, c.noTrim);
    // false leaves out "amplitude_p90", the figure per plane that belongs to the three-plane job.
    WritePredictedResidual(json, c.trimSpread, false);
    json.EndObject();
}

} // namespace

void WriteGeneralCheck(JsonWriter& json, const job::JobRequest& request, const job::JobRun& run) {
    // Dereferenced unchecked: call this only for a request that holds a general job.
    const job::GeneralRequest& general = *request.general;
    if (!general.checkRun)
        return;
    json.Key("check");
    json.BeginObject();
    if (!run.generalCheck) {
        Member(json, "outcome", "no_correction");
        return json.EndObject();
    }
    const GeneralCheck& c = *run.generalCheck;
    Member(json, "outcome", "judged");
    Member(json, "next_step", NextStepKey(c.nextStep));
    // The first run's readings are the base for "percent_of_run_1" and for deciding whether a
    // vibration is too small to have a phase.
    const Eigen::VectorXcd& reference = general.job.runs.front().readings;
    json.Key("readings");
    json.BeginArray();
    const std::size_t sensors = general.sensors.size();
    for (Eigen::Index i = 0; i < c.measured.size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        json.BeginObject();
        // Readings run through all sensors at one speed before the next speed. With 2 sensors and
        // 3 speeds, reading 5 is sensor 5 % 2 = 1 at speed 5 / 2 = 2, both counted from 0.
        Member(json, "sensor", std::string_view(general.sensors[at % sensors]));
        json.Key("speed_rpm");
        if (general.speedsRpm.empty())
            json.Null();
        else
            json.Number(general.speedsRpm[at / sensors]);
        json.Key("predicted");
        WriteVibration(json, c.predicted(i), std::abs(reference(i)));
        json.Key("measured");
        WriteVibration(json, c.measured(i), std::abs(reference(i)));
        json.EndObject();
    }
    json.EndArray();
    json.Key("tolerance");
    if (c.tolerance)
        Tolerance(json, *c.tolerance);
    else
        json.Null();
    // Correct placement tested; the named mistakes are the three-plane job's.
    json.Key("diagnosis");
    json.BeginObject();
    // The cause is fixed, so a poor fit shows only in "unexplained" and in the misfit set against
    // its limit.
    Member(json, "cause", "none");
    Member(json, "unexplained", c.unexplained);
    Member(json, "misfit_none", c.misfit);
    Member(json, "misfit_limit", c.misfitLimit);
    json.EndObject();
    json.Key("trim");
    Trim(json, c, request.settings, general.places);
    json.EndObject();
}

} // namespace rotekar::cli
