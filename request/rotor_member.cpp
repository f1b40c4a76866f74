/*
 * Reads a rotor's figures from a JSON object into the caller's structure: three single numbers and
 * up to two lists with one number a plane. Members are taken in name order and written as they are
 * read, so after an error the structure may be partly filled. At the end every figure but the
 * plane shares must have been given.
 */
#include "request/rotor_member.h"

#include <cmath>

#include "request/request_members.h"

namespace rotekar::cli {

namespace {

using simdjson::dom::element;

std::optional<double> FiniteNumber(element value) {
    // get_double also takes JSON integers, so 3000 and 3000.0 read alike; a text or a null gives
    // no value.
    double number = 0.0;
    if (value.get_double().get(number) != simdjson::SUCCESS || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// One number a plane: `planes` finite numbers.
std::optional<std::vector<double>> PerPlane(element value, int planes) {
    simdjson::dom::array list;
    // The length must match exactly: for three planes, a list of two or four numbers is refused
    // before any of them is read.
    if (value.get_array().get(list) != simdjson::SUCCESS ||
        list.size() != static_cast<std::size_t>(planes))
        return std::nullopt;
    std::vector<double> numbers;
    for (const element item : list) {
        const std::optional<double> n = FiniteNumber(item);
        if (!n)
            return std::nullopt;
        numbers.push_back(*n);
    }
    return numbers;
}

} // namespace

std::optional<std::string> ReadRotorFigures(element value, int planes, std::string_view listWording,
                                            advice::GeneralRotor& rotor) {
    simdjson::dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS)
        return std::string("\"rotor\" is not an object");
    // Flags, not the values, tell what was given, so a 0 in the input counts as given here.
    // "plane_shares" has no flag, since it may be left out.
    bool mass = false, speed = false, grade = false, radius = false;
    for (const auto& [name, member] : MembersByName(object)) {
        if (name == "radius_mm" || name == "plane_shares") {
            std::optional<std::vector<double>> numbers = PerPlane(member, planes);
            if (!numbers)
                return "\"rotor\" member " + Quoted(name) + " is not " + std::string(listWording);
            if (name == "radius_mm") {
                rotor.radiusMm = std::move(*numbers);
                radius = true;
            } else {
                rotor.planeShares = std::move(*numbers);
            }
            continue;
        }
        double* target = name == "mass_kg"      ? &rotor.massKg
                         : name == "speed_rpm"  ? &rotor.speedRpm
                         : name == "grade_mm_s" ? &rotor.gradeMmPerS
                                                : nullptr;
        if (!target)
            return "unknown key " + Quoted(name) + " in \"rotor\"";
        const std::optional<double> n = FiniteNumber(member);
        if (!n)
            return "\"rotor\" member " + Quoted(name) + " is not a number";
        *target = *n;
        (name == "mass_kg" ? mass : name == "speed_rpm" ? speed : grade) = true;
    }
    if (!mass || !speed || !grade || !radius)
        return std::string("\"rotor\" needs \"mass_kg\", \"speed_rpm\", \"grade_mm_s\" and "
                           "\"radius_mm\"");
    return std::nullopt;
}

} // namespace rotekar::cli
