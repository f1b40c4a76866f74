#include "jsonl/follow_up_json.h"

#include <cmath>
#include <optional>
#include <variant>

#include "check_advice.h"
#include "jsonl/advice_json.h"
#include "jsonl/piece_json.h"
#include "polar.h"
#include "residual.h"
#include "unit_influence.h"

namespace rotekar::cli {

namespace {

using namespace rotekar::advice;

// A plane number counted from 1, or null for none (-1).
void PlaneOrNull(JsonWriter& json, std::string_view name, int plane) {
    json.Key(name);
    if (plane >= 0)
        json.Integer(static_cast<long long>(plane + 1));
    else
        json.Null();
}

// A 3 x 3 table as one array of 9, row by row.
void FlatTable(JsonWriter& json,
               const std::array<std::array<double, PlaneCount>, PlaneCount>& table) {
    json.BeginArray();
    for (const auto& row : table)
        for (const double figure : row)
            json.Number(figure);
    json.EndArray();
}

} // namespace

void WriteTrimHelps(JsonWriter& json, bool helps,
                    const std::optional<advice::NoTrimReason>& reason) {
    Member(json, "expected_to_help", helps);
    // Why "add" holds no weights; null when it does.
    json.Key("reason");
    if (reason)
        json.String(NoTrimKey(*reason));
    else
        json.Null();
}

void WritePredictedResidual(JsonWriter& json, const std::optional<advice::TrimSpread>& spread,
                            bool amplitudes) {
    // Without weights to add there is nothing after them to predict.
    json.Key("predicted_residual");
    if (!spread) {
        json.Null();
        return;
    }
    json.BeginObject();
    Member(json, "draws", spread->draws);
    Member(json, "seed", advice::TrimSpreadSeed);
    Member(json, "percent_of_run_1_median", spread->percentMedian);
    Member(json, "percent_of_run_1_p90", spread->percentP90);
    if (amplitudes) {
        json.Key("amplitude_p90");
        NumberArray(json, spread->amplitudeP90);
    }
    json.EndObject();
}

void WriteVibration(JsonWriter& json, Complex v, std::optional<double> runOneAmplitude) {
    json.BeginObject();
    Member(json, "amplitude", std::abs(v));
    // A vibration that is 0 up to rounding has no direction worth showing.
    const bool directed = std::abs(v) > RoundingResidualShare * runOneAmplitude.value_or(0.0);
    json.Key("phase_degrees");
    if (directed)
        json.Number(FullCircle(std::arg(v) * DegreesPerRadian));
    else
        json.Null();
    json.Key("percent_of_run_1");
    if (runOneAmplitude && *runOneAmplitude > 0.0)
        json.Number(std::abs(v) / *runOneAmplitude * 100.0);
    else
        json.Null();
    json.EndObject();
}

const char* VerdictKey(Verdict v) {
    switch (v) {
    case Verdict::Within:
        return "within";
    case Verdict::Over:
        return "over";
    case Verdict::Undecided:
        return "undecided";
    case Verdict::NoTolerance:
        return "no_tolerance";
    }
    return "undecided";
}

const char* NoTrimKey(NoTrimReason reason) {
    switch (reason) {
    case NoTrimReason::WeightsMissing:
        return "weights_missing";
    case NoTrimReason::NoSolution:
        return "no_solution";
    }
    return "no_solution";
}

namespace {

void Tolerance(JsonWriter& json, const ToleranceCheck& t) {
    json.BeginObject();
    Member(json, "permissible_gmm_total", t.permissibleGmm);
    // The per-plane figures also as plain arrays, plane 1 first, for scripts.
    json.Key("permissible_gmm");
    json.BeginArray();
    for (const PlaneTolerance& p : t.planes)
        json.Number(p.permissibleGmm);
    json.EndArray();
    json.Key("residual_gmm");
    json.BeginArray();
    for (const PlaneTolerance& p : t.planes)
        json.Number(p.residualGmm);
    json.EndArray();
    json.Key("planes");
    json.BeginArray();
    for (int k = 0; k < PlaneCount; ++k) {
        const PlaneTolerance& p = t.planes[k];
        json.BeginObject();
        Member(json, "plane", k + 1);
        Member(json, "permissible_gmm", p.permissibleGmm);
        Member(json, "residual_gmm", p.residualGmm);
        Member(json, "residual_gmm_p5", p.residualLowGmm);
        Member(json, "residual_gmm_p95", p.residualHighGmm);
        // The same in percent of the plane's share, as the text prints them.
        Member(json, "residual_percent_of_share", PercentOfShare(p.residualGmm, p.permissibleGmm));
        Member(json, "residual_percent_of_share_p5",
               PercentOfShare(p.residualLowGmm, p.permissibleGmm));
        Member(json, "residual_percent_of_share_p95",
               PercentOfShare(p.residualHighGmm, p.permissibleGmm));
        // For engineers: the proved range of the plane's residual, which decides nothing; null
        // where the readings allow no bound.
        json.Key("residual_lower_bound_gmm");
        json.Number(p.residualLowerBoundGmm);
        json.Key("residual_bound_gmm");
        json.Number(p.residualBoundGmm);
        Member(json, "verdict", VerdictKey(p.verdict));
        json.EndObject();
    }
    json.EndArray();
    Member(json, "verdict", VerdictKey(t.verdict));
    Member(json, "draws", t.draws);
    Member(json, "seed", ToleranceSeed);
    json.EndObject();
}

// weight_scale's k and reference_shift's angle; null for the other causes.
void FittedParameters(JsonWriter& json, const Mistake& m) {
    json.Key("scale");
    json.Number(m.cause == Cause::WeightScale ? std::optional<double>(m.scale) : std::nullopt);
    json.Key("angle_degrees");
    json.Number(m.cause == Cause::ReferenceShift ? std::optional<double>(m.angleDegrees)
                                                 : std::nullopt);
}

void Diagnosis(JsonWriter& json, const advice::Diagnosis& d) {
    json.BeginObject();
    Member(json, "cause", CauseKey(d.named.cause));
    PlaneOrNull(json, "plane", d.named.plane);
    PlaneOrNull(json, "other_plane", d.named.otherPlane);
    FittedParameters(json, d.named);
    Member(json, "unexplained", d.unexplained);
    Member(json, "misfit_none", d.correct.misfit);
    json.Key("misfits");
    json.BeginArray();
    for (const MistakeFit& f : d.fits) {
        json.BeginObject();
        Member(json, "cause", CauseKey(f.mistake.cause));
        PlaneOrNull(json, "plane", f.mistake.plane);
        PlaneOrNull(json, "other_plane", f.mistake.otherPlane);
        FittedParameters(json, f.mistake);
        Member(json, "misfit", f.misfit);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

void TrimMember(JsonWriter& json, const CheckAdvice& a, const job::JudgedCheckRun& judged,
                const AdviceSettings& settings) {
    const ComplexVector& runOne = judged.runOne;
    json.BeginObject();
    Member(json, "fix", CauseKey(a.trim.fixed.cause));
    // Whether the weights come from the table updated by the check run (trim.h).
    Member(json, "table_updated", a.trim.updated);
    // The exact weights, only when the next step is the trim.
    json.Key("add");
    if (a.trim.add) {
        json.BeginArray();
        for (int k = 0; k < PlaneCount; ++k) {
            json.BeginObject();
            Member(json, "plane", k + 1);
            json.Key(MassKey(settings));
            json.Number(a.trim.add->mass[k]);
            json.Key("angle_degrees");
            json.Number(a.trim.add->angleDegrees[k]);
            json.EndObject();
        }
        json.EndArray();
    } else {
        json.Null();
    }
    WriteTrimHelps(json, a.trimHelps, a.noTrim);
    json.Key("after_move");
    json.BeginArray();
    for (int d = 0; d < PlaneCount; ++d)
        WriteVibration(json, a.trim.afterMove(d), std::abs(runOne(d)));
    json.EndArray();
    WritePredictedResidual(json, a.trimSpread, true);
    json.Key("pieces");
    WriteTrimPieces(json, judged.trimPieces, settings);
    json.EndObject();
}

// The check run's value once the job has results and the check run's texts read.
void Judged(JsonWriter& json, const job::JudgedCheckRun& judged, const AdviceSettings& settings) {
    const CheckAdvice& a = judged.advice;
    Member(json, "outcome", "judged");
    // The one thing to do next, first.
    Member(json, "next_step", NextStepKey(a.nextStep));
    json.Key("planes");
    json.BeginArray();
    for (int d = 0; d < PlaneCount; ++d) {
        json.BeginObject();
        Member(json, "plane", d + 1);
        const double runOne = std::abs(judged.runOne(d));
        json.Key("predicted");
        WriteVibration(json, judged.predicted(d), runOne);
        json.Key("measured");
        WriteVibration(json, judged.measured(d), runOne);
        json.EndObject();
    }
    json.EndArray();
    json.Key("tolerance");
    if (a.tolerance)
        Tolerance(json, *a.tolerance);
    else
        json.Null();
    json.Key("diagnosis");
    Diagnosis(json, a.diagnosis);
    json.Key("trim");
    TrimMember(json, a, judged, settings);
    json.Key("moves");
    WriteMoves(json, judged.moves, settings);
}

} // namespace

void WriteInfluenceTable(JsonWriter& json, const job::JobRequest& request, const job::JobRun& run) {
    if (run.outcome.status != JobStatus::Results)
        return json.Null();
    const AdviceSettings& settings = request.settings;
    const UnitInfluence u = InfluencePerUnitMass(run.job.influence, TrialUnits(settings));
    json.BeginObject();
    Member(json, "unit", settings.trialGrams ? "gram" : "percent_of_trial_weight");
    json.Key("trial_mass");
    NumberArray(json, u.trialMass);
    // Flat, sensor by sensor and plane by plane within it, so that a request can carry the
    // table back within the nesting a request line may have.
    json.Key("amplitude");
    FlatTable(json, u.amplitude);
    json.Key("phase_degrees");
    FlatTable(json, u.phaseDegrees);
    json.EndObject();
}

void WriteCheck(JsonWriter& json, const job::JobRequest& request, const job::JobRun& run) {
    if (!request.checkRun)
        return;
    json.Key("check");
    json.BeginObject();
    // The job layer judges a check run whenever the job has results.
    if (!run.check) {
        Member(json, "outcome", "no_correction");
        return json.EndObject();
    }
    if (const auto* messages = std::get_if<std::vector<std::string>>(&*run.check)) {
        Member(json, "outcome", "refused");
        json.Key("messages");
        json.BeginArray();
        for (const std::string& message : *messages)
            json.String(message);
        json.EndArray();
        return json.EndObject();
    }
    Judged(json, std::get<job::JudgedCheckRun>(*run.check), request.settings);
    json.EndObject();
}

} // namespace rotekar::cli
