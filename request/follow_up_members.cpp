/*
 * Reads the check run, the rotor, the fitted pieces and a trim's stored table and run from parsed
 * JSON into the draft. Each reader returns nothing on success and otherwise the message for the
 * user; the draft may then be partly filled. Once the draft holds a general request, the check run
 * and the rotor go to the readers for a job of any size, and fitted pieces may use that job's
 * planes. So "planes" has to be read before these members.
 */
#include "request/follow_up_members.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "request/general_members.h"
#include "request/rotor_member.h"

namespace rotekar::cli {

namespace {

using simdjson::dom::element;

// A JSON integer is read as a double too, so 3 and 3.0 both pass, while a string, true or null
// gives nullopt.
std::optional<double> FiniteNumber(element value) {
    double number = 0.0;
    if (value.get_double().get(number) != simdjson::SUCCESS || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// An array of exactly `Count` finite numbers.
template <std::size_t Count> std::optional<std::array<double, Count>> Numbers(element value) {
    simdjson::dom::array list;
    // The length is tested before the loop, so k stays below Count and each slot of the result is
    // filled.
    if (value.get_array().get(list) != simdjson::SUCCESS || list.size() != Count)
        return std::nullopt;
    std::array<double, Count> numbers{};
    std::size_t k = 0;
    for (const element item : list) {
        const auto n = FiniteNumber(item);
        if (!n)
            return std::nullopt;
        numbers[k++] = *n;
    }
    return numbers;
}

// The three-plane job's rotor, by the one reader with its own wording and check.
std::optional<std::string> ReadRotorObject(element value, advice::RotorData& rotor) {
    advice::GeneralRotor figures;
    if (auto problem = ReadRotorFigures(value, PlaneCount, "an array of 3 numbers", figures))
        return problem;
    rotor.massKg = figures.massKg;
    rotor.speedRpm = figures.speedRpm;
    rotor.gradeMmPerS = figures.gradeMmPerS;
    // The three-plane rotor has fixed arrays. The copies fit because ReadRotorFigures was asked
    // for lists of PlaneCount numbers.
    std::copy(figures.radiusMm.begin(), figures.radiusMm.end(), rotor.radiusMm.begin());
    // Shares are optional: without them rotor.planeShares is left as it was.
    if (figures.planeShares) {
        std::array<double, PlaneCount> shares{};
        std::copy(figures.planeShares->begin(), figures.planeShares->end(), shares.begin());
        rotor.planeShares = shares;
    }
    if (auto problem = advice::CheckRotor(rotor))
        return "\"rotor\": " + *problem;
    return std::nullopt;
}

// "check_run" or "run_1": the six texts by name.
std::optional<std::string> ReadRun(element value, job::TypedRun& typed, const std::string& member) {
    simdjson::dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS)
        return "\"" + member + "\" is not an object";
    std::array<bool, 2 * PlaneCount> given{};
    for (const auto& [key, text] : MembersByName(object)) {
        // The place of a name in TypedRunNames is also the place of its text in the run, so the
        // order of the members in the JSON does not matter. Reaching the end of the names means an
        // unknown key.
        std::size_t i = 0;
        while (i < job::TypedRunNames.size() && job::TypedRunNames[i] != key)
            ++i;
        if (i == job::TypedRunNames.size())
            return "unknown key " + Quoted(key) + " in \"" + member + "\"";
        std::string_view chars;
        if (text.get_string().get(chars) != simdjson::SUCCESS)
            return "\"" + member + "\" member " + Quoted(key) + " is not a string";
        typed[i].assign(chars);
        given[i] = true;
    }
    // Unknown keys were refused above, so what remains to be found is a missing text. The first
    // one in the order of TypedRunNames is reported; an empty text counts as given.
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (!given[i])
            return "\"" + member + "\" has no \"" + std::string(job::TypedRunNames[i]) + "\"";
    }
    return std::nullopt;
}

// An object's members when it has exactly `names` (after a repeated one kept once).
template <std::size_t Count>
std::optional<std::array<element, Count>>
ExactMembers(element value, const std::array<const char*, Count>& names) {
    simdjson::dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS)
        return std::nullopt;
    const auto members = MembersByName(object);
    // The right number of members and every name found together rule out an unknown key, so that
    // needs no test of its own. The values come back in the order of the names, which the callers'
    // structured bindings rely on.
    if (members.size() != Count)
        return std::nullopt;
    std::array<element, Count> found{};
    for (std::size_t i = 0; i < Count; ++i) {
        const auto at = members.find(names[i]);
        if (at == members.end())
            return std::nullopt;
        found[i] = at->second;
    }
    return found;
}

// A piece of a job of `planes` planes.
std::optional<job::FittedPiece> ReadPiece(element value, int planes) {
    const auto members = ExactMembers<3>(value, {"plane", "grams", "angle_degrees"});
    if (!members)
        return std::nullopt;
    const auto& [planeValue, gramsValue, angleValue] = *members;
    std::int64_t plane = 0;
    const auto grams = FiniteNumber(gramsValue);
    const auto angle = FiniteNumber(angleValue);
    // get_int64 takes only a JSON integer, so a plane written as 2.0 is refused here, unlike
    // "planes" itself. The range test comes before the cast to int, and the piece keeps its plane
    // counted from 1.
    if (planeValue.get_int64().get(plane) != simdjson::SUCCESS || plane < 1 || plane > planes ||
        !grams || !angle)
        return std::nullopt;
    const job::FittedPiece piece{static_cast<int>(plane), *grams, *angle};
    // The plane is checked above for the job's planes; the mass and angle by the one rule.
    if (!advice::PieceAllowed({1, piece.grams, piece.angleDegrees}))
        return std::nullopt;
    return piece;
}

// Fills the table while checking it, so a failure can leave some values in place. Every failure
// gives the same message, which spells out the whole expected form and not the member at fault.
std::optional<std::string> ReadTable(element value, job::StoredTable& stored) {
    advice::UnitInfluence& table = stored.table;
    const std::string wrong =
        "\"influence_table\" is not as an answer gives it: {\"unit\": \"gram\" or "
        "\"percent_of_trial_weight\", \"trial_mass\": 3 positive numbers, \"amplitude\": 9 "
        "numbers of at least 0, \"phase_degrees\": 9 numbers}";
    const auto members =
        ExactMembers<4>(value, {"unit", "trial_mass", "amplitude", "phase_degrees"});
    if (!members)
        return wrong;
    const auto& [unitValue, massValue, amplitudeValue, phaseValue] = *members;
    std::string_view unit;
    if (unitValue.get_string().get(unit) != simdjson::SUCCESS ||
        (unit != "gram" && unit != "percent_of_trial_weight"))
        return wrong;
    stored.perGram = unit == "gram";
    const auto mass = Numbers<PlaneCount>(massValue);
    if (!mass || !((*mass)[0] > 0.0 && (*mass)[1] > 0.0 && (*mass)[2] > 0.0))
        return wrong;
    table.trialMass = *mass;
    constexpr std::size_t Entries = PlaneCount * PlaneCount;
    const auto amplitude = Numbers<Entries>(amplitudeValue);
    const auto phase = Numbers<Entries>(phaseValue);
    if (!amplitude || !phase)
        return wrong;
    for (std::size_t i = 0; i < Entries; ++i) {
        if ((*amplitude)[i] < 0.0)
            return wrong;
        // The nine entries are stored row after row: entry 5 goes to row 1, column 2, both counted
        // from 0. Amplitude and phase share this layout.
        table.amplitude[i / PlaneCount][i % PlaneCount] = (*amplitude)[i];
        table.phaseDegrees[i / PlaneCount][i % PlaneCount] = (*phase)[i];
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> ReadCheckRun(element value, RequestDraft& draft) {
    if (draft.request.general)
        return ReadGeneralCheckRun(value, draft);
    return ReadRun(value, draft.request.checkRun.emplace(), "check_run");
}

std::optional<std::string> ReadFitted(element value, RequestDraft& draft) {
    // Created before anything is read, so an empty array gives a list that is present but empty,
    // which differs from a request without "fitted".
    auto& fitted = draft.request.fitted.emplace();
    simdjson::dom::array pieces;
    if (value.get_array().get(pieces) != simdjson::SUCCESS)
        return std::string("\"fitted\" is not an array of pieces");
    for (const element piece : pieces) {
        // A job of any size has its pieces in any of its planes.
        const int planes = draft.request.general ? draft.request.general->job.planes : PlaneCount;
        const auto p = ReadPiece(piece, planes);
        // The message gives the plane range of this very job: 1-3 for the three-plane job, 1-2
        // after "planes": 2.
        if (!p)
            return "a piece in \"fitted\" is not {\"plane\": 1-" + std::to_string(planes) +
                   ", \"grams\": a number of at least 0, \"angle_degrees\": a number " +
                   advice::FittedAngleRangeText() + "}";
        fitted.push_back(*p);
    }
    return std::nullopt;
}

std::optional<std::string> ReadInfluenceTable(element value, RequestDraft& draft) {
    return ReadTable(value, draft.request.storedTable.emplace());
}

std::optional<std::string> ReadRotor(element value, RequestDraft& draft) {
    if (draft.request.general)
        return ReadGeneralRotor(value, draft);
    return ReadRotorObject(value, draft.request.rotor.emplace());
}

// Has no branch for a job of any size, unlike ReadCheckRun: the six texts are the one form this
// member takes.
std::optional<std::string> ReadRunOne(element value, RequestDraft& draft) {
    return ReadRun(value, draft.request.runOne.emplace(), "run_1");
}

} // namespace rotekar::cli
