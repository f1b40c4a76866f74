#include "jsonl/job_end_members.h"

#include <cmath>

#include "decimal_number.h"
#include "extended.h"
#include "polar.h"
#include "texts.h"

namespace rotekar::cli {

namespace {

using Json = nlohmann::json;

constexpr std::array<std::string_view, 2 * PlaneCount> RunTextNames{"Vo1", "Fo1", "Vo2",
                                                                    "Fo2", "Vo3", "Fo3"};

std::optional<double> FiniteNumber(const Json& value) {
    if (!value.is_number())
        return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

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
            continue;
        }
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
    if (!mass || !speed || !grade || !radius)
        return std::string("\"rotor\" needs \"mass_kg\", \"speed_rpm\", \"grade_mm_s\" and "
                           "\"radius_mm\"");
    if (auto problem = advice::CheckRotor(rotor))
        return "\"rotor\": " + *problem;
    return std::nullopt;
}

std::optional<std::string> ReadCheckRun(const Json& value,
                                        std::array<std::string, 2 * PlaneCount>& texts) {
    if (!value.is_object())
        return std::string("\"check_run\" is not an object");
    std::array<bool, 2 * PlaneCount> given{};
    for (const auto& [key, member] : value.items()) {
        std::size_t i = 0;
        while (i < RunTextNames.size() && RunTextNames[i] != key)
            ++i;
        if (i == RunTextNames.size())
            return "unknown key \"" + key + "\" in \"check_run\"";
        if (!member.is_string())
            return "\"check_run\" member \"" + key + "\" is not a string";
        texts[i] = member.get<std::string>();
        given[i] = true;
    }
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (!given[i])
            return "\"check_run\" has no \"" + std::string(RunTextNames[i]) + "\"";
    }
    return std::nullopt;
}

std::optional<FittedPiece> ReadPiece(const Json& value) {
    if (!value.is_object() || value.size() != 2 || !value.contains("grams") ||
        !value.contains("angle_degrees"))
        return std::nullopt;
    const auto grams = FiniteNumber(value["grams"]);
    const auto angle = FiniteNumber(value["angle_degrees"]);
    if (!grams || !angle || *grams < 0.0)
        return std::nullopt;
    return FittedPiece{*grams, *angle};
}

std::optional<std::string> ReadFitted(const Json& value,
                                      std::array<std::vector<FittedPiece>, PlaneCount>& fitted) {
    const std::string wrong = "\"fitted\" is not an array of 3 planes, each a piece "
                              "{\"grams\", \"angle_degrees\"} or an array of pieces";
    if (!value.is_array() || value.size() != PlaneCount)
        return wrong;
    for (std::size_t k = 0; k < PlaneCount; ++k) {
        const Json& plane = value[k];
        if (plane.is_array()) {
            for (const Json& piece : plane) {
                const auto p = ReadPiece(piece);
                if (!p)
                    return wrong;
                fitted[k].push_back(*p);
            }
        } else if (const auto p = ReadPiece(plane)) {
            fitted[k].push_back(*p);
        } else {
            return wrong;
        }
    }
    return std::nullopt;
}

} // namespace

bool IsJobEndMember(std::string_view key) {
    return key == "rotor" || key == "check_run" || key == "fitted";
}

std::optional<std::string> ReadJobEndMembers(const Json& request, JobEndRequest& out) {
    for (const auto& [key, value] : request.items()) {
        std::optional<std::string> problem;
        if (key == "rotor") {
            out.rotor.emplace();
            problem = ReadRotor(value, *out.rotor);
        } else if (key == "check_run") {
            out.checkRun.emplace();
            problem = ReadCheckRun(value, *out.checkRun);
        } else if (key == "fitted") {
            out.fitted.emplace();
            problem = ReadFitted(value, *out.fitted);
        }
        if (problem)
            return problem;
    }
    if ((out.rotor || out.fitted) && !out.checkRun)
        return std::string("\"rotor\" and \"fitted\" need a \"check_run\"");
    return std::nullopt;
}

std::variant<advice::ComplexVector, std::vector<std::string>>
ReadRunTexts(const std::array<std::string, 2 * PlaneCount>& texts, std::string_view decimalSymbol,
             std::string_view runName) {
    std::vector<std::string> messages;
    advice::ComplexVector v;
    std::array<double, 2 * PlaneCount> values{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::optional<long double> number = ParseNumber(texts[i], decimalSymbol);
        double value = 0.0;
        bool readable = false;
        if (number) {
            if (const std::optional<double> rounded = RoundToDouble(*number)) {
                value = *rounded;
                readable = true;
            }
        }
        const std::string name =
            "Неверно задан " + std::string(RunTextNames[i]) + ", " + std::string(runName);
        if (!readable) {
            messages.push_back(name);
            continue;
        }
        values[i] = value;
        if (value < 0.0) // as in the reading pass: -0 passes
            messages.push_back(name + " !!!");
    }
    if (!messages.empty())
        return messages;
    for (int p = 0; p < PlaneCount; ++p)
        v(p) = std::polar(values[2 * p], values[2 * p + 1] / DegreesPerRadian);
    return v;
}

} // namespace rotekar::cli
