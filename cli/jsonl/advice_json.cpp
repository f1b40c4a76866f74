#include "jsonl/advice_json.h"

namespace rotekar::cli {

namespace {

using namespace rotekar::advice;

void Integers(JsonWriter& json, const std::vector<int>& values) {
    json.BeginArray();
    for (const int v : values)
        json.Integer(static_cast<long long>(v));
    json.EndArray();
}

void TrialRuns(JsonWriter& json, const std::array<TrialResponse, PlaneCount>& runs) {
    json.BeginArray();
    for (const TrialResponse& r : runs) {
        json.BeginObject();
        Member(json, "run", r.run);
        Member(json, "plane", r.plane);
        Member(json, "amplitude_change_percent", r.amplitudeChangePercent);
        Member(json, "phase_change_degrees", r.phaseChangeDegrees);
        Member(json, "influence_ratio", r.influenceRatio);
        Member(json, "change_share", r.changeShare);
        Member(json, "change_to_error", r.changeToError);
        Member(json, "weak", r.weak);
        json.EndObject();
    }
    json.EndArray();
}

void Separation(JsonWriter& json, const PlaneSeparation& s, const AdviceSettings& settings) {
    json.BeginObject();
    json.Key("singular_values");
    NumberArray(json, s.singularValues);
    Member(json, "condition_number", s.conditionNumber);
    Member(json, "componentwise_condition_number", s.componentwiseCondition);
    Member(json, "reading_error", ReadingRelativeError(CombinedAccuracy(settings)));
    Member(json, "dependent", s.dependent);
    json.Key("run_shares");
    NumberArray(json, s.runShares);
    json.Key("plane_shares");
    NumberArray(json, s.planeShares);
    json.EndObject();
}

void Bound(JsonWriter& json, const CorrectionBound& b, const AdviceSettings& settings) {
    json.BeginObject();
    Member(json, "reading_error", b.readingError);
    Member(json, "spectral_radius", b.spectralRadius);
    Member(json, "holds", b.holds);
    json.Key("planes");
    if (b.holds) {
        json.BeginArray();
        for (int p = 0; p < PlaneCount; ++p) {
            const PlaneBound& pb = b.planes[p];
            json.BeginObject();
            Member(json, "plane", p + 1);
            Member(json, "mass_percent", pb.change * 100.0);
            if (settings.trialGrams)
                Member(json, "grams", pb.change * 100.0 * MassPerPercent(settings, p));
            Member(json, "relative", pb.relative);
            Member(json, "angle_degrees", pb.angleDegrees);
            json.EndObject();
        }
        json.EndArray();
    } else {
        json.Null();
    }
    json.Key("run_shift");
    NumberArray(json, b.runShift);
    json.EndObject();
}

void Singular(JsonWriter& json, const SingularTable& s) {
    json.BeginObject();
    json.Key("unchanged_runs");
    Integers(json, s.unchangedRuns);
    json.Key("unchanged_planes");
    Integers(json, s.unchangedPlanes);
    json.Key("dependent_runs");
    Integers(json, s.dependentRuns);
    json.Key("dependent_planes");
    Integers(json, s.dependentPlanes);
    Member(json, "out_of_range", s.outOfRange);
    json.EndObject();
}

void Range(JsonWriter& json, const PlaneSpread& spread, double scale) {
    if (!spread.massLow || !spread.massHigh)
        return json.Null();
    json.BeginObject();
    Member(json, "p5", *spread.massLow * scale);
    Member(json, "p95", *spread.massHigh * scale);
    Member(json, "precision", *spread.massPrecision * scale);
    json.EndObject();
}

void Spread(JsonWriter& json, const Uncertainty& u, const AdviceSettings& settings) {
    json.BeginObject();
    Member(json, "draws", u.draws);
    Member(json, "seed", u.seed);
    Member(json, "zero_determinant_share", u.zeroDeterminantShare);
    Member(json, "overflow_share", u.overflowShare);
    json.Key("planes");
    json.BeginArray();
    for (int p = 0; p < PlaneCount; ++p) {
        const PlaneSpread& spread = u.planes[p];
        json.BeginObject();
        Member(json, "plane", p + 1);
        json.Key("mass_percent");
        Range(json, spread, 1.0);
        if (settings.trialGrams) {
            json.Key("grams");
            Range(json, spread, MassPerPercent(settings, p));
        }
        json.Key("angle_arc");
        if (spread.angle) {
            json.BeginObject();
            Member(json, "from", spread.angle->from);
            Member(json, "to", spread.angle->to);
            Member(json, "half_width", spread.angle->halfWidth);
            json.EndObject();
        } else {
            json.Null();
        }
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

void Weights(JsonWriter& json, const std::array<PlaneWeights, PlaneCount>& weights,
             const AdviceSettings& settings) {
    json.BeginArray();
    for (const PlaneWeights& w : weights) {
        json.BeginObject();
        Member(json, "plane", w.plane);
        Member(json, "mass_percent", w.massPercent);
        if (w.grams)
            Member(json, "grams", w.grams);
        Member(json, "angle_degrees", w.angleDegrees);
        json.Key("fitted");
        json.BeginArray();
        for (const FittedWeight& f : w.fitted) {
            json.BeginObject();
            if (f.position)
                Member(json, "position", *f.position);
            Member(json, "angle_degrees", f.angleDegrees);
            Member(json, MassKey(settings), f.mass);
            json.EndObject();
        }
        json.EndArray();
        Member(json, "extrapolated", w.extrapolated);
        json.EndObject();
    }
    json.EndArray();
}

void Residual(JsonWriter& json, const std::array<PlaneResidual, PlaneCount>& residual) {
    json.BeginArray();
    for (int d = 0; d < PlaneCount; ++d) {
        json.BeginObject();
        Member(json, "plane", d + 1);
        Member(json, "amplitude", residual[d].amplitude);
        Member(json, "phase_degrees", residual[d].phaseDegrees);
        Member(json, "percent_of_run_1", residual[d].percentOfRunOne);
        json.EndObject();
    }
    json.EndArray();
}

} // namespace

const char* MassKey(const AdviceSettings& settings) {
    return settings.trialGrams ? "grams" : "mass_percent";
}

void WriteAdvice(JsonWriter& json, const std::optional<JobAdvice>& advice,
                 const std::function<void(JsonWriter&)>& more) {
    if (!advice)
        return json.Null();
    const AdviceSettings& settings = advice->settings;
    json.BeginObject();
    json.Key("accuracy");
    json.BeginObject();
    Member(json, "amplitude_percent", settings.accuracy.amplitudePercent);
    Member(json, "phase_degrees", settings.accuracy.phaseDegrees);
    json.EndObject();
    json.Key("repeatability");
    json.BeginObject();
    Member(json, "amplitude_percent", settings.repeatability.amplitudePercent);
    Member(json, "phase_degrees", settings.repeatability.phaseDegrees);
    json.EndObject();
    // Null on a stored table: its trial runs were rebuilt, not measured.
    json.Key("trial_runs");
    if (advice->trialRunsMeasured)
        TrialRuns(json, advice->trialRuns);
    else
        json.Null();
    if (advice->separation) {
        json.Key("separation");
        Separation(json, *advice->separation, settings);
    }
    if (advice->bound) {
        json.Key("bound");
        Bound(json, *advice->bound, settings);
        json.Key("redo_run");
        if (advice->redoRun && advice->trialRunsMeasured)
            json.Integer(static_cast<long long>(*advice->redoRun));
        else
            json.Null();
    }
    if (advice->singular) {
        json.Key("singular");
        Singular(json, *advice->singular);
    }
    if (advice->uncertainty) {
        json.Key("uncertainty");
        Spread(json, *advice->uncertainty, settings);
    }
    if (advice->weights) {
        json.Key("weights");
        Weights(json, *advice->weights, settings);
    }
    if (advice->residual) {
        json.Key("residual");
        Residual(json, *advice->residual);
    }
    if (more)
        more(json);
    json.EndObject();
}

} // namespace rotekar::cli
