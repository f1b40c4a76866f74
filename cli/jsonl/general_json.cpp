#include "jsonl/general_json.h"

#include <cmath>
#include <complex>

#include "job/job_texts.h"
#include "job/request_rules.h"
#include "jsonl/general_advice_json.h"
#include "jsonl/general_check_json.h"
#include "polar.h"
#include "residual.h"

namespace rotekar::cli {

namespace {

// A phase as the instrument reads it, 0 to 360 degrees; an angle of a weight as F is counted
// (against the sense the instrument's phase grows), 0 to 360 degrees.
double Degrees(double radians) {
    double degrees = radians * DegreesPerRadian;
    if (degrees < 0.0)
        degrees += 360.0;
    return degrees >= 360.0 ? degrees - 360.0 : degrees;
}

// Which sensor and speed a reading is: "sensor" and "speed_rpm" (null when none is named).
void ReadingMembers(JsonWriter& json, const job::GeneralRequest& request, Eigen::Index i) {
    const std::size_t sensors = request.sensors.size();
    const std::size_t index = static_cast<std::size_t>(i);
    Member(json, "sensor", std::string_view(request.sensors[index % sensors]));
    json.Key("speed_rpm");
    if (request.speedsRpm.empty())
        json.Null();
    else
        json.Number(request.speedsRpm[index / sensors]);
}

void WriteWeights(JsonWriter& json, const advice::GeneralOutcome& outcome,
                  const advice::AdviceSettings& settings, const advice::PlanePlaces& places) {
    json.Key("weights");
    json.BeginArray();
    for (std::size_t k = 0; k < outcome.grams.size(); ++k) {
        json.BeginObject();
        Member(json, "plane", static_cast<int>(k) + 1);
        Member(json, "grams", outcome.grams[k]);
        Member(json, "angle_degrees", outcome.angleDegrees[k]);
        WriteGeneralPieces(json, outcome.grams[k], outcome.angleDegrees[k],
                           advice::PlaneSettings(settings, places, static_cast<int>(k)));
        json.EndObject();
    }
    json.EndArray();
}

void WriteTable(JsonWriter& json, const job::GeneralRequest& request,
                const advice::GeneralOutcome& outcome) {
    json.Key("influence_table");
    json.BeginArray();
    for (Eigen::Index i = 0; i < outcome.table.rows(); ++i) {
        for (Eigen::Index k = 0; k < outcome.table.cols(); ++k) {
            json.BeginObject();
            ReadingMembers(json, request, i);
            Member(json, "plane", static_cast<int>(k) + 1);
            // The phase a gram at the plane's mark adds, as the instrument reads phases.
            Member(json, "amplitude_per_gram", std::abs(outcome.table(i, k)));
            Member(json, "phase_degrees", Degrees(std::arg(outcome.table(i, k))));
            json.EndObject();
        }
    }
    json.EndArray();
}

void WriteResidual(JsonWriter& json, const job::GeneralRequest& request,
                   const advice::GeneralOutcome& outcome) {
    const Eigen::VectorXcd& reference = request.job.runs.front().readings;
    json.Key("residual");
    json.BeginArray();
    for (Eigen::Index i = 0; i < outcome.residual.size(); ++i) {
        json.BeginObject();
        ReadingMembers(json, request, i);
        const double before = std::abs(reference(i));
        // What is left of the vibration only by the rounding of the solve (a square job)
        // is 0, and has no phase.
        const bool rounding =
            std::abs(outcome.residual(i)) <= advice::RoundingResidualShare * before;
        const double amplitude = rounding ? 0.0 : std::abs(outcome.residual(i));
        Member(json, "amplitude", amplitude);
        json.Key("phase_degrees");
        if (rounding)
            json.Null();
        else
            json.Number(Degrees(std::arg(outcome.residual(i))));
        json.Key("percent_of_reference");
        if (before > 0.0)
            json.Number(100.0 * amplitude / before);
        else
            json.Null();
        json.EndObject();
    }
    json.EndArray();
}

void WriteFit(JsonWriter& json, const job::GeneralRequest& request,
              const advice::GeneralOutcome& outcome) {
    json.Key("fit");
    if (!outcome.fit) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("misfit");
    json.BeginArray();
    for (Eigen::Index i = 0; i < outcome.fit->misfit.size(); ++i) {
        json.BeginObject();
        ReadingMembers(json, request, i);
        Member(json, "misfit", outcome.fit->misfit(i));
        json.EndObject();
    }
    json.EndArray();
    json.Key("largest");
    json.BeginObject();
    ReadingMembers(json, request, outcome.fit->largest);
    Member(json, "misfit", outcome.fit->misfit(outcome.fit->largest));
    json.EndObject();
    json.EndObject();
}

// The members beyond the correction, where they were asked for: the advice (the trial runs
// are judged even when the job has no solution) and the check run.
void WriteFollowing(JsonWriter& json, const job::JobRequest& request, const job::JobRun& run) {
    if (!job::GeneralAdviceAsked(request))
        return;
    json.Key("advice");
    if (run.generalAdvice)
        WriteGeneralAdvice(json, *run.generalAdvice);
    else
        json.Null();
    WriteGeneralCheck(json, request, run);
}

} // namespace

void WriteGeneralAnswer(JsonWriter& json, const job::JobRequest& jobRequest,
                        const job::JobRun& run) {
    const job::GeneralRequest& request = *jobRequest.general;
    const advice::GeneralOutcome& outcome = *run.general;
    json.BeginObject();
    switch (outcome.status) {
    case advice::GeneralStatus::Results:
        Member(json, "outcome", "results");
        WriteWeights(json, outcome, jobRequest.settings, request.places);
        WriteTable(json, request, outcome);
        WriteResidual(json, request, outcome);
        WriteFit(json, request, outcome);
        Member(json, "condition_number", outcome.conditionNumber);
        WriteFollowing(json, jobRequest, run);
        return;
    case advice::GeneralStatus::WeightsDoNotSpan:
        Member(json, "outcome", "weights_do_not_span");
        Member(json, "message", job::GeneralStatusMessage(outcome.status));
        WriteFollowing(json, jobRequest, run);
        return;
    case advice::GeneralStatus::TableDeficient:
        Member(json, "outcome", "table_deficient");
        Member(json, "message", job::GeneralStatusMessage(outcome.status));
        WriteFollowing(json, jobRequest, run);
        return;
    case advice::GeneralStatus::Overflow:
        Member(json, "outcome", "overflow");
        Member(json, "message", job::GeneralStatusMessage(outcome.status));
        WriteFollowing(json, jobRequest, run);
        return;
    case advice::GeneralStatus::InvalidShape:
        break;
    }
    // The reader refuses every shape that does not fit; this answers one that slipped by.
    Member(json, "outcome", "input_error");
    Member(json, "message", "the job's shapes do not fit together");
}

} // namespace rotekar::cli
