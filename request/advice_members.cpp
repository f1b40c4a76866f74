/*
 * Reads the advice options of a JSON request into a RequestDraft, one function a member, and
 * settles at the end whether advice is wanted. A reader returns nothing on success and the error's
 * text otherwise. On the way the readers note in the draft that a member was given and that one
 * brought a setting; FinishAdvice decides from these notes, so it has to run after them. The
 * readers of positions and weight steps also look at the request's general part, which must be
 * there, with its plane count, before them.
 */
#include "request/advice_members.h"

#include <array>
#include <cmath>
#include <map>
#include <string_view>
#include <vector>

namespace rotekar::cli {

namespace {

using simdjson::dom::element;

// Whole numbers pass too, since get_double converts them; zero, negative numbers, null and texts
// give nothing.
std::optional<double> PositiveNumber(element value) {
    double number = 0.0;
    if (value.get_double().get(number) != simdjson::SUCCESS)
        return std::nullopt;
    if (!(std::isfinite(number) && number > 0.0))
        return std::nullopt;
    return number;
}

// One mass stands for all planes: 5 and [5] both give 5, 5, 5, while [5, 6, 7] gives each plane
// its own. [5, 6] is refused for its length, and one bad item refuses the whole list.
std::optional<std::array<double, PlaneCount>> TrialMass(element value) {
    if (const auto single = PositiveNumber(value))
        return std::array<double, PlaneCount>{*single, *single, *single};
    simdjson::dom::array list;
    if (value.get_array().get(list) != simdjson::SUCCESS ||
        (list.size() != 1 && list.size() != PlaneCount))
        return std::nullopt;
    std::array<double, PlaneCount> grams{};
    std::size_t p = 0;
    for (const element item : list) {
        const auto mass = PositiveNumber(item);
        if (!mass)
            return std::nullopt;
        // The length check above keeps p within the array.
        grams[p++] = *mass;
    }
    if (list.size() == 1)
        grams.fill(grams[0]);
    return grams;
}

// A member of the advice options; null drops the option's value and sets nothing.
bool Dropped(element value, RequestDraft& draft) {
    draft.anyAdviceMember = true;
    if (value.is_null())
        return true;
    // Null does not get here, so a member given as null does not by itself turn the advice on in
    // FinishAdvice.
    draft.anyAdviceSetting = true;
    return false;
}

} // namespace

// Null is refused here, unlike in the readers that use Dropped. The switch is kept apart from the
// settings, so that FinishAdvice can let it win whichever order the members come in.
std::optional<std::string> ReadAdviceSwitch(element value, RequestDraft& draft) {
    draft.anyAdviceMember = true;
    bool on = false;
    if (value.get_bool().get(on) != simdjson::SUCCESS)
        return std::string("\"advice\" is not true or false");
    draft.adviceSwitch = on;
    return std::nullopt;
}

std::optional<std::string> ReadTrialMass(element value, RequestDraft& draft) {
    auto& grams = draft.request.settings.trialGrams;
    if (Dropped(value, draft)) {
        grams.reset();
        draft.ownTrialMass.reset();
        return std::nullopt;
    }
    // A refused value empties both copies as well, so no mass from an earlier reading stays
    // behind.
    grams = TrialMass(value);
    draft.ownTrialMass = grams;
    if (!grams)
        return std::string("\"trial_mass\" is not a positive number or an array of 1 or "
                           "3 positive numbers");
    return std::nullopt;
}

namespace {

// A job of any size may give "positions" or "weight_step" one a plane: a list of `planes`
// numbers, each taken by `take`, which says whether it is allowed.
template <typename Take>
std::optional<std::string> PerPlaneList(element value, RequestDraft& draft, std::string_view name,
                                        std::string_view each, Take take) {
    // Callers must have checked that the request has a general part, as it is read here without a
    // test.
    const int planes = draft.request.general->job.planes;
    simdjson::dom::array list;
    bool fits = value.get_array().get(list) == simdjson::SUCCESS &&
                list.size() == static_cast<std::size_t>(planes);
    if (fits) {
        // After the first refused item `take` is not called again. It stores as it goes: of the
        // steps [0.5, 0, 1] only 0.5 is stored when the error is returned.
        for (const element item : list)
            fits = fits && take(item);
    }
    if (fits)
        return std::nullopt;
    return "\"" + std::string(name) + "\" is not " + std::string(each) + " or a list of " +
           std::to_string(planes) + " such, one a plane";
}

} // namespace

std::optional<std::string> ReadPositions(element value, RequestDraft& draft) {
    auto& positions = draft.request.settings.positions;
    // Cleared before the value is looked at, so that null or a single number also removes an
    // earlier list, and a new list does not add to it.
    if (draft.request.general)
        draft.request.general->places.positions.clear();
    if (Dropped(value, draft)) {
        positions.reset();
        return std::nullopt;
    }
    if (draft.request.general && value.is_array()) {
        // A list and a single number exclude each other: the list replaces the number, as the
        // clearing above drops the list.
        positions.reset();
        std::vector<int>& own = draft.request.general->places.positions;
        return PerPlaneList(value, draft, "positions", "an integer " + advice::PositionsRangeText(),
                            [&](element item) {
                                std::int64_t count = 0;
                                if (item.get_int64().get(count) != simdjson::SUCCESS ||
                                    !advice::PositionsAllowed(count))
                                    return false;
                                own.push_back(static_cast<int>(count));
                                return true;
                            });
    }
    // A number written with a fraction, even 12.0, is not an integer to get_int64 and is refused.
    // Without a general part a list ends here too, with the message for a single number.
    std::int64_t count = 0;
    if (value.get_int64().get(count) != simdjson::SUCCESS || !advice::PositionsAllowed(count)) {
        positions.reset();
        return "\"positions\" is not an integer " + advice::PositionsRangeText();
    }
    positions = static_cast<int>(count);
    return std::nullopt;
}

// Follows the same steps as ReadPositions: clear the list, drop on null, then take a list for a
// general request or one number for all planes.
std::optional<std::string> ReadWeightStep(element value, RequestDraft& draft) {
    auto& step = draft.request.settings.weightStep;
    if (draft.request.general)
        draft.request.general->places.weightSteps.clear();
    if (Dropped(value, draft)) {
        step.reset();
        return std::nullopt;
    }
    if (draft.request.general && value.is_array()) {
        step.reset();
        std::vector<double>& own = draft.request.general->places.weightSteps;
        return PerPlaneList(value, draft, "weight_step", "a positive number", [&](element item) {
            const std::optional<double> grams = PositiveNumber(item);
            if (grams)
                own.push_back(*grams);
            return grams.has_value();
        });
    }
    step = PositiveNumber(value);
    if (!step)
        return std::string("\"weight_step\" is not a positive number");
    return std::nullopt;
}

namespace {

// "accuracy" or "repeatability": {"amplitude_percent": A, "phase_degrees": B}.
std::optional<std::string> ReadErrorSize(std::string_view name, element value,
                                         advice::Accuracy& accuracy) {
    // A member left out keeps the value `accuracy` had before, so an object may give just one of
    // the two. Sign and size are not checked here, only that each is a number.
    const std::string quoted = Quoted(name);
    simdjson::dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS)
        return quoted + " is not an object";
    // Members by name, a repeated one with its last value, so that of several faults the
    // same one is always named.
    std::map<std::string_view, element> members;
    for (const simdjson::dom::key_value_pair member : object)
        members[member.key] = member.value;
    // The map goes in order of the keys, not of the text: when both members are bad,
    // "amplitude_percent" is named, even if "phase_degrees" was written first.
    for (const auto& [key, number] : members) {
        double* target = key == "amplitude_percent" ? &accuracy.amplitudePercent
                         : key == "phase_degrees"   ? &accuracy.phaseDegrees
                                                    : nullptr;
        if (!target)
            return "unknown key " + Quoted(key) + " in " + quoted;
        if (number.get_double().get(*target) != simdjson::SUCCESS)
            return quoted + " member " + Quoted(key) + " is not a number";
    }
    return std::nullopt;
}

} // namespace

// Null does not drop this option; it is reported as not an object.
std::optional<std::string> ReadAccuracy(element value, RequestDraft& draft) {
    draft.anyAdviceMember = true;
    draft.anyAdviceSetting = true;
    return ReadErrorSize("accuracy", value, draft.request.settings.accuracy);
}

std::optional<std::string> ReadRepeatability(element value, RequestDraft& draft) {
    advice::Accuracy& repeatability = draft.request.settings.repeatability;
    if (Dropped(value, draft)) {
        // Null puts back the value for no error, as this setting is a plain struct that cannot be
        // empty.
        repeatability = advice::NoRepeatabilityError;
        return std::nullopt;
    }
    return ReadErrorSize("repeatability", value, repeatability);
}

std::optional<std::string> FinishAdvice(RequestDraft& draft) {
    if (!draft.anyAdviceMember)
        return std::nullopt;
    job::JobRequest& request = draft.request;
    // An explicit switch wins: "advice": false with a weight step leaves the advice off. Without a
    // switch, a setting turns it on, and otherwise it stays as the request had it.
    request.advice = draft.adviceSwitch.value_or(request.advice || draft.anyAdviceSetting);
    // The settings are checked even when the advice is switched off.
    return advice::CheckSettings(request.settings, request.general.has_value());
}

} // namespace rotekar::cli
