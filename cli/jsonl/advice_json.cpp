#include "jsonl/advice_json.h"

#include <cmath>

namespace rotekar::cli {

namespace {

using OrderedJson = nlohmann::ordered_json;
using namespace rotekar::advice;

OrderedJson Number(std::optional<double> value) {
    if (!value || !std::isfinite(*value))
        return nullptr;
    return *value;
}

OrderedJson Numbers(const std::array<double, PlaneCount>& values) {
    OrderedJson list = OrderedJson::array();
    for (const double v : values)
        list.push_back(Number(v));
    return list;
}

// A mass in the advice's unit: grams with a trial mass, else percent of the trial weight.
const char* MassKey(const AdviceSettings& settings) {
    return settings.trialGrams ? "grams" : "mass_percent";
}

OrderedJson TrialRunsJson(const std::array<TrialResponse, PlaneCount>& runs) {
    OrderedJson list = OrderedJson::array();
    for (const TrialResponse& r : runs) {
        OrderedJson item;
        item["run"] = r.run;
        item["plane"] = r.plane;
        item["amplitude_change_percent"] = Number(r.amplitudeChangePercent);
        item["phase_change_degrees"] = Number(r.phaseChangeDegrees);
        item["influence_ratio"] = Number(r.influenceRatio);
        item["weak"] = r.weak;
        list.push_back(std::move(item));
    }
    return list;
}

OrderedJson SeparationJson(const PlaneSeparation& s) {
    OrderedJson item;
    item["singular_values"] = Numbers(s.singularValues);
    item["condition_number"] = Number(s.conditionNumber);
    item["reading_error"] = Number(s.readingError);
    item["table_error"] = Number(s.tableError);
    item["run_1_error"] = Number(s.runOneError);
    item["first_order_bound"] = Number(s.firstOrderBound);
    item["singularity_not_excluded"] = s.singularityNotExcluded;
    item["run_shares"] = Numbers(s.runShares);
    item["plane_shares"] = Numbers(s.planeShares);
    return item;
}

OrderedJson SingularJson(const SingularTable& s) {
    OrderedJson item;
    item["unchanged_runs"] = s.unchangedRuns;
    item["unchanged_planes"] = s.unchangedPlanes;
    item["dependent_runs"] = s.dependentRuns;
    item["dependent_planes"] = s.dependentPlanes;
    return item;
}

OrderedJson Range(std::optional<double> low, std::optional<double> high, double scale) {
    if (!low || !high)
        return nullptr;
    OrderedJson item;
    item["p5"] = Number(*low * scale);
    item["p95"] = Number(*high * scale);
    return item;
}

OrderedJson UncertaintyJson(const Uncertainty& u, const AdviceSettings& settings) {
    OrderedJson item;
    item["draws"] = u.draws;
    item["seed"] = u.seed;
    item["zero_determinant_share"] = Number(u.zeroDeterminantShare);
    item["overflow_share"] = Number(u.overflowShare);
    OrderedJson planes = OrderedJson::array();
    for (int p = 0; p < PlaneCount; ++p) {
        const PlaneSpread& spread = u.planes[p];
        OrderedJson plane;
        plane["plane"] = p + 1;
        plane["mass_percent"] = Range(spread.massLow, spread.massHigh, 1.0);
        if (settings.trialGrams)
            plane["grams"] =
                Range(spread.massLow, spread.massHigh, (*settings.trialGrams)[p] / 100.0);
        if (spread.angle) {
            OrderedJson arc;
            arc["from"] = Number(spread.angle->from);
            arc["to"] = Number(spread.angle->to);
            arc["half_width"] = Number(spread.angle->halfWidth);
            plane["angle_arc"] = std::move(arc);
        } else {
            plane["angle_arc"] = nullptr;
        }
        planes.push_back(std::move(plane));
    }
    item["planes"] = std::move(planes);
    return item;
}

OrderedJson WeightsJson(const std::array<PlaneWeights, PlaneCount>& weights,
                        const AdviceSettings& settings) {
    OrderedJson list = OrderedJson::array();
    for (const PlaneWeights& w : weights) {
        OrderedJson item;
        item["plane"] = w.plane;
        item["mass_percent"] = Number(w.massPercent);
        if (w.grams)
            item["grams"] = Number(w.grams);
        item["angle_degrees"] = Number(w.angleDegrees);
        OrderedJson fitted = OrderedJson::array();
        for (const FittedWeight& f : w.fitted) {
            OrderedJson piece;
            if (f.position)
                piece["position"] = *f.position;
            piece["angle_degrees"] = Number(f.angleDegrees);
            piece[MassKey(settings)] = Number(f.mass);
            fitted.push_back(std::move(piece));
        }
        item["fitted"] = std::move(fitted);
        list.push_back(std::move(item));
    }
    return list;
}

OrderedJson ResidualJson(const std::array<PlaneResidual, PlaneCount>& residual) {
    OrderedJson list = OrderedJson::array();
    for (int d = 0; d < PlaneCount; ++d) {
        OrderedJson item;
        item["plane"] = d + 1;
        item["amplitude"] = Number(residual[d].amplitude);
        item["phase_degrees"] = Number(residual[d].phaseDegrees);
        item["percent_of_run_1"] = Number(residual[d].percentOfRunOne);
        list.push_back(std::move(item));
    }
    return list;
}

} // namespace

OrderedJson AdviceJson(const std::optional<JobAdvice>& advice) {
    if (!advice)
        return nullptr;
    const AdviceSettings& settings = advice->settings;
    OrderedJson item;
    OrderedJson accuracy;
    accuracy["amplitude_percent"] = Number(settings.accuracy.amplitudePercent);
    accuracy["phase_degrees"] = Number(settings.accuracy.phaseDegrees);
    item["accuracy"] = std::move(accuracy);
    item["trial_runs"] = TrialRunsJson(advice->trialRuns);
    if (advice->separation)
        item["separation"] = SeparationJson(*advice->separation);
    if (advice->singular)
        item["singular"] = SingularJson(*advice->singular);
    if (advice->uncertainty)
        item["uncertainty"] = UncertaintyJson(*advice->uncertainty, settings);
    if (advice->weights)
        item["weights"] = WeightsJson(*advice->weights, settings);
    if (advice->residual)
        item["residual"] = ResidualJson(*advice->residual);
    return item;
}

} // namespace rotekar::cli
