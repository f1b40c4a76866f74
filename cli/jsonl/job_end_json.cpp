/*
 * Builds the answer's members past the first correction as ordered JSON trees and spells such
 * trees out through the JsonWriter. CheckJson turns the check run's texts into vibrations,
 * rebuilds the job's readings, takes the weights from FittedVector and gives them all to
 * AdviseCheckRun, whose result goes out as tolerance, diagnosis and trim. InfluenceTableJson
 * writes the table in the shape ReadTable accepts in a later request. The helpers share two
 * conventions: a figure that does not exist is null, and planes counted from 0 in the code are
 * counted from 1 in the answer. Nothing is kept between calls.
 */
#include "jsonl/job_end_json.h"

#include <cmath>
#include <variant>

#include "check_advice.h"
#include "polar.h"
#include "residual.h"
#include "unit_influence.h"

namespace rotekar::cli {

namespace {

using OrderedJson = nlohmann::ordered_json;
using namespace rotekar::advice;

// Infinity and NaN have no spelling in JSON, so they become null just as a missing value does, and
// callers pass computed figures without testing them.
OrderedJson Number(std::optional<double> value) {
    if (!value || !std::isfinite(*value))
        return nullptr;
    return *value;
}

// The key itself tells the unit, so a script that expects grams finds no such member when the
// masses are percentages.
const char* MassKey(const AdviceSettings& settings) {
    return settings.trialGrams ? "grams" : "mass_percent";
}

// An amplitude of 3 against 12 in run 1 gives 25 percent.
OrderedJson VectorJson(Complex v, std::optional<double> runOneAmplitude) {
    OrderedJson item;
    item["amplitude"] = Number(std::abs(v));
    // A vibration that is 0 up to rounding has no direction worth showing.
    const bool directed = std::abs(v) > RoundingResidualShare * runOneAmplitude.value_or(0.0);
    // The threshold grows with run 1. Without a run 1 amplitude it is 0, so just an exactly zero
    // vibration loses its phase.
    item["phase_degrees"] =
        directed ? Number(FullCircle(std::arg(v) * DegreesPerRadian)) : OrderedJson(nullptr);
    // A run 1 of 0 would make the share infinite or NaN, so the member stays in place as null.
    if (runOneAmplitude && *runOneAmplitude > 0.0)
        item["percent_of_run_1"] = Number(std::abs(v) / *runOneAmplitude * 100.0);
    else
        item["percent_of_run_1"] = nullptr;
    return item;
}

const char* VerdictKey(Verdict v) {
    switch (v) {
    case Verdict::Within:
        return "within";
    case Verdict::Over:
        return "over";
    case Verdict::Undecided:
        return "undecided";
    }
    // Reached for a value outside the enumerators, which then reads as undecided and not as a
    // pass.
    return "undecided";
}

OrderedJson ToleranceJson(const ToleranceCheck& t) {
    OrderedJson item;
    item["permissible_gmm_total"] = Number(t.permissibleGmm);
    OrderedJson permissible = OrderedJson::array(), residual = OrderedJson::array(),
                planes = OrderedJson::array();
    // One pass fills the two arrays and the plane objects, so entry k of each is the same plane.
    for (int k = 0; k < PlaneCount; ++k) {
        const PlaneTolerance& p = t.planes[k];
        permissible.push_back(Number(p.permissibleGmm));
        residual.push_back(Number(p.residualGmm));
        OrderedJson plane;
        plane["plane"] = k + 1;
        plane["permissible_gmm"] = Number(p.permissibleGmm);
        plane["residual_gmm"] = Number(p.residualGmm);
        plane["residual_gmm_p5"] = Number(p.residualLowGmm);
        plane["residual_gmm_p95"] = Number(p.residualHighGmm);
        plane["verdict"] = VerdictKey(p.verdict);
        planes.push_back(std::move(plane));
    }
    // The per-plane figures also as plain arrays, plane 1 first, for scripts.
    item["permissible_gmm"] = std::move(permissible);
    item["residual_gmm"] = std::move(residual);
    item["planes"] = std::move(planes);
    item["verdict"] = VerdictKey(t.verdict);
    item["draws"] = t.draws;
    // The seed is a constant and not part of the check result, so it is the same in each answer.
    item["seed"] = ToleranceSeed;
    return item;
}

// The named cause comes first, then the misfit of the job taken as correct and that of each
// mistake tried, so that a reader can compare them.
OrderedJson DiagnosisJson(const Diagnosis& d) {
    OrderedJson item;
    item["cause"] = std::string(CauseKey(d.named.cause));
    // A negative index means that the cause has no plane: 2 is written as 3, -1 as null. Testing
    // for 0 instead would lose the first plane.
    item["plane"] = d.named.plane >= 0 ? OrderedJson(d.named.plane + 1) : OrderedJson(nullptr);
    item["other_plane"] =
        d.named.otherPlane >= 0 ? OrderedJson(d.named.otherPlane + 1) : OrderedJson(nullptr);
    item["unexplained"] = d.unexplained;
    item["misfit_none"] = Number(d.correct.misfit);
    OrderedJson fits = OrderedJson::array();
    for (const MistakeFit& f : d.fits) {
        OrderedJson fit;
        fit["cause"] = std::string(CauseKey(f.mistake.cause));
        fit["plane"] = f.mistake.plane >= 0 ? OrderedJson(f.mistake.plane + 1) : nullptr;
        fit["other_plane"] =
            f.mistake.otherPlane >= 0 ? OrderedJson(f.mistake.otherPlane + 1) : nullptr;
        fit["misfit"] = Number(f.misfit);
        fits.push_back(std::move(fit));
    }
    item["misfits"] = std::move(fits);
    return item;
}

OrderedJson TrimJson(const CheckAdvice& a, const ComplexVector& runOne,
                     const AdviceSettings& settings) {
    OrderedJson item;
    item["fix"] = std::string(CauseKey(a.trim.fixed.cause));
    OrderedJson add = OrderedJson::array();
    // The array keeps one entry per plane even when there is no trim; mass and angle are then null
    // under the same keys, so readers need no second layout.
    for (int k = 0; k < PlaneCount; ++k) {
        OrderedJson plane;
        plane["plane"] = k + 1;
        if (a.trim.add) {
            plane[MassKey(settings)] = Number(a.trim.add->mass[k]);
            plane["angle_degrees"] = Number(a.trim.add->angleDegrees[k]);
        } else {
            plane[MassKey(settings)] = nullptr;
            plane["angle_degrees"] = nullptr;
        }
        add.push_back(std::move(plane));
    }
    item["add"] = std::move(add);
    // Counted by sensor, unlike "add" above, which is counted by plane. Each vibration is set
    // against run 1 of the same sensor.
    OrderedJson afterMove = OrderedJson::array();
    for (int d = 0; d < PlaneCount; ++d)
        afterMove.push_back(VectorJson(a.trim.afterMove(d), std::abs(runOne(d))));
    item["after_move"] = std::move(afterMove);
    OrderedJson spread;
    spread["draws"] = a.trimSpread.draws;
    spread["seed"] = TrimSpreadSeed;
    spread["percent_of_run_1_median"] = Number(a.trimSpread.percentMedian);
    spread["percent_of_run_1_p90"] = Number(a.trimSpread.percentP90);
    OrderedJson p90 = OrderedJson::array();
    for (int d = 0; d < PlaneCount; ++d)
        p90.push_back(Number(a.trimSpread.amplitudeP90[d]));
    spread["amplitude_p90"] = std::move(p90);
    item["predicted_residual"] = std::move(spread);
    return item;
}

// The weights on the rotor in the table's unit: the pieces given, else as the advice has them.
ComplexVector FittedVector(const JobOutcome& outcome,
                           const std::optional<advice::JobAdvice>& jobAdvice,
                           const JobEndRequest& request, const AdviceSettings& settings) {
    // A missing list and an empty one differ: without "fitted" the advised weights are assumed to
    // be on the rotor, while an empty list gives the zero vector, nothing fitted.
    if (!request.fitted)
        return AdvisedWeights(outcome, jobAdvice, settings);
    ComplexVector w = ComplexVector::Zero();
    // Pieces on one plane add up as vectors: 10 g at 0 and 10 g at 90 degrees make about 14.1 g at
    // 45. The angle is negated because weight angles count against the complex argument. ReadPiece
    // has already limited planes to 1-3, which the index needs, and grams to at least 0, which
    // std::polar needs.
    for (const FittedPiece& p : *request.fitted)
        w(p.plane - 1) += std::polar(p.grams, -p.angleDegrees / DegreesPerRadian);
    return w;
}

} // namespace

OrderedJson InfluenceTableJson(const BalancingJob& job, const JobOutcome& outcome,
                               const AdviceSettings& settings) {
    if (outcome.status != JobStatus::Results)
        return nullptr;
    const UnitInfluence u = InfluencePerUnitMass(job.influence, TrialUnits(settings));
    // ReadTable demands exactly these four members and one of these two unit names, so a member
    // added or renamed here must be changed there too, or answers could no longer be carried back.
    OrderedJson item;
    item["unit"] = settings.trialGrams ? "gram" : "percent_of_trial_weight";
    item["trial_mass"] = u.trialMass;
    // Flat, sensor by sensor and plane by plane within it, so that a request can carry the
    // table back within the nesting a request line may have.
    OrderedJson amplitude = OrderedJson::array(), phase = OrderedJson::array();
    // Sensor d and plane k land at index 3 * d + k, so index 5 is sensor 2, plane 3. ReadTable
    // undoes this with a division and a remainder.
    for (int d = 0; d < PlaneCount; ++d) {
        for (int k = 0; k < PlaneCount; ++k) {
            amplitude.push_back(Number(u.amplitude[d][k]));
            phase.push_back(Number(u.phaseDegrees[d][k]));
        }
    }
    item["amplitude"] = std::move(amplitude);
    item["phase_degrees"] = std::move(phase);
    return item;
}

std::optional<OrderedJson> CheckJson(const BalancingJob& job, const JobOutcome& outcome,
                                     const std::optional<advice::JobAdvice>& jobAdvice,
                                     const JobEndRequest& request, const AdviceSettings& settings,
                                     std::string_view decimalSymbol, bool ownTrialRuns) {
    // No value means that the answer gets no "check" at all, unlike the outcomes below, which tell
    // why a given check run was not judged.
    if (!request.checkRun)
        return std::nullopt;
    OrderedJson item;
    // Without a correction there is nothing to check, so the run's texts are not even read and
    // their mistakes not reported.
    if (outcome.status != JobStatus::Results) {
        item["outcome"] = "no_correction";
        return item;
    }
    // The result holds either messages or the three vibrations; once the messages are ruled out,
    // the std::get below cannot throw.
    const auto read = ReadRunTexts(*request.checkRun, decimalSymbol, "контрольный пуск");
    if (const auto* messages = std::get_if<std::vector<std::string>>(&read)) {
        item["outcome"] = "refused";
        item["messages"] = *messages;
        return item;
    }
    const ComplexVector check = std::get<ComplexVector>(read);
    JobReadings readings = ReadingsOfJob(job.sheet, TrialUnits(settings));
    // A stored table's trial runs are rebuilt, not measured on this rotor today.
    readings.ownTrialRuns = ownTrialRuns;
    // The same weights go into the judgement and into the prediction shown below, so the two
    // cannot disagree about what was on the rotor.
    const ComplexVector fitted = FittedVector(outcome, jobAdvice, request, settings);
    const CheckAdvice a = AdviseCheckRun(readings, fitted, check, request.rotor,
                                         settings.trialGrams.has_value(), settings.accuracy);
    item["outcome"] = "judged";
    OrderedJson planes = OrderedJson::array();
    // Predicted and measured vibration are both set against the sensor's own run 1, which makes
    // their percentages directly comparable.
    for (int d = 0; d < PlaneCount; ++d) {
        OrderedJson plane;
        plane["plane"] = d + 1;
        const double runOne = std::abs(readings.runOne(d));
        plane["predicted"] =
            VectorJson(PredictedCheckRun(readings.runOne, TableOf(readings), fitted)(d), runOne);
        plane["measured"] = VectorJson(check(d), runOne);
        planes.push_back(std::move(plane));
    }
    item["planes"] = std::move(planes);
    item["tolerance"] = a.tolerance ? ToleranceJson(*a.tolerance) : OrderedJson(nullptr);
    item["diagnosis"] = DiagnosisJson(a.diagnosis);
    item["trim"] = TrimJson(a, readings.runOne, settings);
    return item;
}

// Calls itself for each member and element, so the depth of the calls is that of the tree. Commas
// are left to the writer.
void WriteJson(JsonWriter& json, const OrderedJson& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::object:
        json.BeginObject();
        // An ordered_json yields its members as they were inserted, so the order of the
        // assignments above is the order in the answer.
        for (const auto& [key, member] : value.items()) {
            json.Key(key);
            WriteJson(json, member);
        }
        json.EndObject();
        break;
    case nlohmann::json::value_t::array:
        json.BeginArray();
        for (const OrderedJson& element : value)
            WriteJson(json, element);
        json.EndArray();
        break;
    case nlohmann::json::value_t::string:
        json.String(value.get_ref<const std::string&>());
        break;
    case nlohmann::json::value_t::boolean:
        json.Bool(value.get<bool>());
        break;
    case nlohmann::json::value_t::number_integer:
        json.Integer(value.get<long long>());
        break;
    // Kept apart from the signed case so that a value beyond the range of long long does not turn
    // negative.
    case nlohmann::json::value_t::number_unsigned:
        json.Integer(value.get<unsigned long long>());
        break;
    case nlohmann::json::value_t::number_float:
        json.Number(value.get<double>());
        break;
    // Null arrives here, as would binary or discarded values.
    default:
        json.Null();
        break;
    }
}

} // namespace rotekar::cli
