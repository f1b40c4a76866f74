/*
 * Writes the advice of a job of any size as JSON: the assumed reading errors, how strongly each
 * trial run changed the readings, which run to redo, and how far the weights may spread. Figures
 * arrive computed and are copied out unrounded; only the fitted pieces are worked out during
 * writing. The pieces writer stands apart from the advice object and adds a member to whatever
 * weight object its caller has open.
 */
#include "jsonl/general_advice_json.h"

#include "general_pieces.h"

namespace rotekar::cli {

namespace {

using namespace rotekar::advice;

void ErrorSize(JsonWriter& json, std::string_view name, const Accuracy& a) {
    json.Key(name);
    json.BeginObject();
    Member(json, "amplitude_percent", a.amplitudePercent);
    Member(json, "phase_degrees", a.phaseDegrees);
    json.EndObject();
}

void TrialRuns(JsonWriter& json, const std::vector<GeneralTrialResponse>& runs) {
    json.BeginArray();
    for (const GeneralTrialResponse& r : runs) {
        json.BeginObject();
        Member(json, "run", r.run);
        json.Key("planes");
        json.BeginArray();
        // Plane numbers go out as stored, without the + 1 that the check's writer adds to its
        // zero-based index.
        for (const int p : r.planes)
            json.Integer(static_cast<long long>(p));
        json.EndArray();
        Member(json, "change_share", r.changeShare);
        Member(json, "change_to_error", r.changeToError);
        Member(json, "weak", r.weak);
        json.EndObject();
    }
    json.EndArray();
}

void Spread(JsonWriter& json, const GeneralSpread& s) {
    json.BeginObject();
    Member(json, "draws", s.draws);
    Member(json, "seed", s.seed);
    Member(json, "deficient_share", s.deficientShare);
    json.Key("planes");
    json.BeginArray();
    for (const GeneralPlaneSpread& p : s.planes) {
        json.BeginObject();
        Member(json, "plane", p.plane);
        json.Key("grams");
        // A range needs both ends; with one missing the whole member is null. The precision is
        // read under the same condition, so whoever fills the spread must set it together with the
        // two bounds.
        if (p.grams.massLow && p.grams.massHigh) {
            json.BeginObject();
            Member(json, "p5", *p.grams.massLow);
            Member(json, "p95", *p.grams.massHigh);
            Member(json, "precision", *p.grams.massPrecision);
            json.EndObject();
        } else {
            json.Null();
        }
        json.Key("angle_arc");
        // Tested apart from the mass, so a plane can have a range of grams and a null arc, or the
        // reverse.
        if (p.grams.angle) {
            json.BeginObject();
            Member(json, "from", p.grams.angle->from);
            Member(json, "to", p.grams.angle->to);
            Member(json, "half_width", p.grams.angle->halfWidth);
            json.EndObject();
        } else {
            json.Null();
        }
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

} // namespace

void WriteGeneralAdvice(JsonWriter& json, const GeneralAdvice& advice) {
    json.BeginObject();
    ErrorSize(json, "accuracy", advice.settings.accuracy);
    ErrorSize(json, "repeatability", advice.settings.repeatability);
    json.Key("trial_runs");
    TrialRuns(json, advice.trialRuns);
    json.Key("redo_run");
    if (advice.redoRun)
        json.Integer(static_cast<long long>(*advice.redoRun));
    else
        json.Null();
    // Without a conditioning judgement the member is left out altogether, unlike "redo_run", which
    // stays as null. The same holds for "uncertainty" below.
    if (advice.conditioning) {
        json.Key("separation");
        json.BeginObject();
        Member(json, "reading_error", advice.readingError);
        Member(json, "conditioning", ConditioningKey(*advice.conditioning));
        Member(json, "message", ConditioningText(*advice.conditioning));
        json.EndObject();
    }
    if (advice.spread) {
        json.Key("uncertainty");
        Spread(json, *advice.spread);
    }
    json.EndObject();
}

void WriteGeneralPieces(JsonWriter& json, double grams, double angleDegrees,
                        const AdviceSettings& settings) {
    // Either setting alone is enough to give pieces. With neither, nothing is written, not even
    // the key, and the caller's exact grams and angle stand alone.
    if (!settings.positions && !settings.weightStep)
        return;
    json.Key("fitted");
    json.BeginArray();
    for (const FittedWeight& piece : GeneralPieces(grams, angleDegrees, settings)) {
        json.BeginObject();
        // A piece without a position number is located by its angle only, so the key is omitted.
        if (piece.position)
            Member(json, "position", *piece.position);
        Member(json, "angle_degrees", piece.angleDegrees);
        Member(json, "grams", piece.mass);
        json.EndObject();
    }
    json.EndArray();
}

} // namespace rotekar::cli
