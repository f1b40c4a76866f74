/*
 * Reads the request members that carry a job past its first correction into a JobEndRequest and
 * words the problem when one does not fit. The caller picks such members out with IsJobEndMember,
 * gives each to ReadJobEndMember and, once all are read, calls FinishJobEndMembers for what they
 * need of each other. Throughout, a returned string is the problem and no value means success.
 * After a problem the request may be partly filled and is not to be used.
 */
#include "jsonl/job_end_members.h"

#include <cmath>

namespace rotekar::cli {

namespace {

using Json = nlohmann::json;

// Takes integers as well as fractions, but no text: the string "12" is refused, not converted.
std::optional<double> FiniteNumber(const Json& value) {
    if (!value.is_number())
        return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

// All or nothing: a missing, surplus or non-numeric element refuses the whole array, so callers
// get no half-filled one.
std::optional<std::array<double, PlaneCount>> ThreeNumbers(const Json& value) {
    if (!value.is_array() || value.size() != PlaneCount)
        return std::nullopt;
    std::array<double, PlaneCount> numbers{};
    for (std::size_t k = 0; k < PlaneCount; ++k) {
        const auto n = FiniteNumber(value[k]);
        if (!n)
            return std::nullopt;
        numbers[k] = *n;
    }
    return numbers;
}

std::optional<std::string> ReadRotor(const Json& value, advice::RotorData& rotor) {
    if (!value.is_object())
        return std::string("\"rotor\" is not an object");
    // The fields alone cannot tell a given value from a default, hence the flags. "plane_shares"
    // has none because it may be left out; the rotor then keeps its default shares.
    bool mass = false, speed = false, grade = false, radius = false;
    for (const auto& [key, member] : value.items()) {
        if (key == "radius_mm" || key == "plane_shares") {
            const auto numbers = ThreeNumbers(member);
            if (!numbers)
                return "\"rotor\" member \"" + key + "\" is not an array of 3 numbers";
            if (key == "radius_mm") {
                rotor.radiusMm = *numbers;
                radius = true;
            } else {
                rotor.planeShares = *numbers;
            }
            // The lookup below knows just the single numbers and would call these two keys
            // unknown.
            continue;
        }
        // Points at the field the key belongs to; null marks an unknown key, so a misspelt name is
        // reported instead of quietly leaving a default.
        double* target = key == "mass_kg"      ? &rotor.massKg
                         : key == "speed_rpm"  ? &rotor.speedRpm
                         : key == "grade_mm_s" ? &rotor.gradeMmPerS
                                               : nullptr;
        if (!target)
            return "unknown key \"" + key + "\" in \"rotor\"";
        const auto n = FiniteNumber(member);
        if (!n)
            return "\"rotor\" member \"" + key + "\" is not a number";
        *target = *n;
        (key == "mass_kg" ? mass : key == "speed_rpm" ? speed : grade) = true;
    }
    // Comes before CheckRotor so that a forgotten member is reported as missing and not as a bad
    // value.
    if (!mass || !speed || !grade || !radius)
        return std::string("\"rotor\" needs \"mass_kg\", \"speed_rpm\", \"grade_mm_s\" and "
                           "\"radius_mm\"");
    if (auto problem = advice::CheckRotor(rotor))
        return "\"rotor\": " + *problem;
    return std::nullopt;
}

// The texts stay as they were typed, since reading them takes the decimal symbol, which is not
// known here. A bare number such as 12.5 is therefore refused; it must come as a string.
std::optional<std::string> ReadRun(const Json& value,
                                   std::array<std::string, 2 * PlaneCount>& texts,
                                   const std::string& member) {
    if (!value.is_object())
        return "\"" + member + "\" is not an object";
    std::array<bool, 2 * PlaneCount> given{};
    for (const auto& [key, text] : value.items()) {
        // The place in RunTextNames decides the place in the texts, so the order of the keys in
        // the request does not matter. This needs RunTextNames to have exactly 2 * PlaneCount
        // names.
        std::size_t i = 0;
        while (i < RunTextNames.size() && RunTextNames[i] != key)
            ++i;
        if (i == RunTextNames.size())
            return "unknown key \"" + key + "\" in \"" + member + "\"";
        if (!text.is_string())
            return "\"" + member + "\" member \"" + key + "\" is not a string";
        texts[i] = text.get<std::string>();
        given[i] = true;
    }
    // Reports the first missing text in the order of RunTextNames.
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (!given[i])
            return "\"" + member + "\" has no \"" + std::string(RunTextNames[i]) + "\"";
    }
    return std::nullopt;
}

std::optional<FittedPiece> ReadPiece(const Json& value) {
    // Three members in all, with these three present, leaves no room for an unknown key.
    if (!value.is_object() || value.size() != 3 || !value.contains("plane") ||
        !value.contains("grams") || !value.contains("angle_degrees"))
        return std::nullopt;
    const Json& plane = value["plane"];
    const auto grams = FiniteNumber(value["grams"]);
    const auto angle = FiniteNumber(value["angle_degrees"]);
    // The type test must come first, as get would throw on a string. A plane written as 1.0 is
    // refused, being no integer. The range is tested in long long, before the narrowing to int
    // below could cut a large number down to a valid plane.
    if (!plane.is_number_integer() || plane.get<long long>() < 1 ||
        plane.get<long long>() > PlaneCount || !grams || !angle || *grams < 0.0)
        return std::nullopt;
    return FittedPiece{plane.get<int>(), *grams, *angle};
}

std::optional<std::string> ReadFitted(const Json& value, std::vector<FittedPiece>& fitted) {
    if (!value.is_array())
        return std::string("\"fitted\" is not an array of pieces");
    // An empty array passes and means that nothing was fitted. The message does not say which
    // piece is wrong.
    for (const Json& piece : value) {
        const auto p = ReadPiece(piece);
        if (!p)
            return std::string("a piece in \"fitted\" is not {\"plane\": 1-3, \"grams\": a number "
                               "of at least 0, \"angle_degrees\": a number}");
        fitted.push_back(*p);
    }
    return std::nullopt;
}

std::optional<std::string> ReadTable(const Json& value, advice::UnitInfluence& table,
                                     bool& perGram) {
    // One message for any fault, as the table is meant to be copied whole from an earlier answer.
    const std::string wrong =
        "\"influence_table\" is not as an answer gives it: {\"unit\": \"gram\" or "
        "\"percent_of_trial_weight\", \"trial_mass\": 3 positive numbers, \"amplitude\": 9 "
        "numbers of at least 0, \"phase_degrees\": 9 numbers}";
    if (!value.is_object() || value.size() != 4 || !value.contains("unit") ||
        !value.contains("trial_mass") || !value.contains("amplitude") ||
        !value.contains("phase_degrees"))
        return wrong;
    const Json& unit = value["unit"];
    // A unit that is not a string compares unequal to both names, so it needs no type test of its
    // own.
    if (unit != "gram" && unit != "percent_of_trial_weight")
        return wrong;
    perGram = unit == "gram";
    const auto mass = ThreeNumbers(value["trial_mass"]);
    // A trial mass of 0 is refused as well as a negative one.
    if (!mass || !((*mass)[0] > 0.0 && (*mass)[1] > 0.0 && (*mass)[2] > 0.0))
        return wrong;
    table.trialMass = *mass;
    const Json& amplitude = value["amplitude"];
    const Json& phase = value["phase_degrees"];
    constexpr std::size_t Entries = PlaneCount * PlaneCount;
    if (!amplitude.is_array() || amplitude.size() != Entries || !phase.is_array() ||
        phase.size() != Entries)
        return wrong;
    for (std::size_t i = 0; i < Entries; ++i) {
        const auto a = FiniteNumber(amplitude[i]);
        const auto f = FiniteNumber(phase[i]);
        if (!a || !f || *a < 0.0)
            return wrong;
        // Undoes the flat order of InfluenceTableJson: entry 5 goes to [1][2], sensor 2 and plane
        // 3.
        table.amplitude[i / PlaneCount][i % PlaneCount] = *a;
        table.phaseDegrees[i / PlaneCount][i % PlaneCount] = *f;
    }
    return std::nullopt;
}

} // namespace

// Has to name the same keys as ReadJobEndMember: one missing here is not recognised as a job-end
// member, one missing there ends as an unknown key.
bool IsJobEndMember(std::string_view key) {
    return key == "rotor" || key == "check_run" || key == "fitted" || key == "run_1" ||
           key == "influence_table";
}

std::optional<std::string> ReadJobEndMember(std::string_view key, const Json& value,
                                            JobEndRequest& out) {
    const std::string name(key);
    if (key == "rotor") {
        // The member is created before it is read, so a filled optional tells that the key was
        // given, not that its value was good. The emplace also drops what an earlier reading left.
        out.rotor.emplace();
        return ReadRotor(value, *out.rotor);
    }
    if (key == "check_run") {
        out.checkRun.emplace();
        return ReadRun(value, *out.checkRun, name);
    }
    if (key == "fitted") {
        out.fitted.emplace();
        return ReadFitted(value, *out.fitted);
    }
    if (key == "run_1") {
        out.runOne.emplace();
        return ReadRun(value, *out.runOne, name);
    }
    if (key == "influence_table") {
        out.table.emplace();
        return ReadTable(value, *out.table, out.tablePerGram);
    }
    return "unknown key \"" + name + "\"";
}

std::optional<std::string> FinishJobEndMembers(const JobEndRequest& out) {
    // True when just one of the two is there; both or neither pass.
    if (out.runOne.has_value() != out.table.has_value())
        return std::string("a trim request needs both \"run_1\" and \"influence_table\"");
    // CheckJson gives nothing without a check run, so these members would otherwise be ignored
    // without a word.
    if ((out.rotor || out.fitted) && !out.checkRun)
        return std::string("\"rotor\" and \"fitted\" need a \"check_run\"");
    return std::nullopt;
}

} // namespace rotekar::cli
