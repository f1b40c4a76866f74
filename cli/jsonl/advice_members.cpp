#include "jsonl/advice_members.h"

#include <array>
#include <climits>
#include <cmath>

namespace rotekar::cli {

namespace {

using Json = nlohmann::json;

constexpr std::array<std::string_view, 5> AdviceMembers{"advice", "trial_mass", "positions",
                                                        "weight_step", "accuracy"};

std::optional<double> PositiveNumber(const Json& value) {
    if (!value.is_number())
        return std::nullopt;
    const double number = value.get<double>();
    if (!(std::isfinite(number) && number > 0.0))
        return std::nullopt;
    return number;
}

std::optional<std::array<double, PlaneCount>> TrialMass(const Json& value) {
    if (const auto single = PositiveNumber(value))
        return std::array<double, PlaneCount>{*single, *single, *single};
    if (!value.is_array() || (value.size() != 1 && value.size() != PlaneCount))
        return std::nullopt;
    std::array<double, PlaneCount> grams{};
    for (std::size_t p = 0; p < PlaneCount; ++p) {
        const auto mass = PositiveNumber(value[value.size() == 1 ? 0 : p]);
        if (!mass)
            return std::nullopt;
        grams[p] = *mass;
    }
    return grams;
}

std::optional<std::string> Accuracy(const Json& value, advice::Accuracy& accuracy) {
    if (!value.is_object())
        return std::string("\"accuracy\" is not an object");
    for (const auto& [key, number] : value.items()) {
        double* target = key == "amplitude_percent" ? &accuracy.amplitudePercent
                         : key == "phase_degrees"   ? &accuracy.phaseDegrees
                                                    : nullptr;
        if (!target)
            return "unknown key \"" + key + "\" in \"accuracy\"";
        if (!number.is_number())
            return "\"accuracy\" member \"" + key + "\" is not a number";
        *target = number.get<double>();
    }
    return std::nullopt;
}

} // namespace

bool IsAdviceMember(std::string_view key) {
    for (const std::string_view member : AdviceMembers) {
        if (member == key)
            return true;
    }
    return false;
}

std::optional<std::string> ApplyAdviceMembers(const Json& request, AdviceOptions& options) {
    advice::AdviceSettings& s = options.settings;
    std::optional<bool> explicitAdvice;
    bool anySetting = false;
    for (const auto& [key, value] : request.items()) {
        if (key == "advice") {
            if (!value.is_boolean())
                return std::string("\"advice\" is not true or false");
            explicitAdvice = value.get<bool>();
            continue;
        }
        if (!IsAdviceMember(key))
            continue;
        if (value.is_null() && key != "accuracy") {
            if (key == "trial_mass")
                s.trialGrams.reset();
            else if (key == "positions")
                s.positions.reset();
            else
                s.weightStep.reset();
            continue;
        }
        anySetting = true;
        if (key == "trial_mass") {
            s.trialGrams = TrialMass(value);
            if (!s.trialGrams)
                return std::string("\"trial_mass\" is not a positive number or an array of 1 or "
                                   "3 positive numbers");
        } else if (key == "positions") {
            if (!value.is_number_integer() || value.get<long long>() < advice::MinimumPositions ||
                value.get<long long>() > INT_MAX)
                return std::string("\"positions\" is not an integer of at least 3");
            s.positions = value.get<int>();
        } else if (key == "weight_step") {
            s.weightStep = PositiveNumber(value);
            if (!s.weightStep)
                return std::string("\"weight_step\" is not a positive number");
        } else if (auto problem = Accuracy(value, s.accuracy)) {
            return problem;
        }
    }
    options.enabled = explicitAdvice.value_or(options.enabled || anySetting);
    if (const auto problem = advice::CheckSettings(s))
        return problem;
    return std::nullopt;
}

} // namespace rotekar::cli
