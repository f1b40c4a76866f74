/*
 * Reads the members of a balancing job with any number of planes from parsed JSON into
 * draft.request.general. "planes" creates that object and the other readers add to it, so it has
 * to come first. The sensors and speeds settle how many readings a run holds, so they must be in
 * the draft before the runs, slow roll, tolerances and check run, which hold their lists to that
 * count. Readings are turned into complex numbers on the way in. Each reader returns nothing on
 * success and otherwise the message for the user.
 */
#include "request/general_members.h"

#include <cmath>

#include "io/input_limits.h"
#include "polar.h"
#include "request/rotor_member.h"
#include "shown_text.h"

namespace rotekar::cli {

namespace {

using simdjson::dom::element;

// A value of the wrong type and a number that is not finite both give nullopt, so callers can
// cover type and range in one condition and one message.
std::optional<double> FiniteNumber(element value) {
    double number = 0.0;
    if (value.get_double().get(number) != simdjson::SUCCESS || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// A whole number from `low` to `high`, as a JSON number (3 or 3.0).
std::optional<int> WholeNumber(element value, int low, int high) {
    const std::optional<double> number = FiniteNumber(value);
    // The range is tested on the double, before the cast, so a huge number such as 1e300 is
    // refused and never converted to an int it does not fit. 2.5 fails because it differs from its
    // floor.
    if (!number || *number != std::floor(*number) || *number < low || *number > high)
        return std::nullopt;
    return static_cast<int>(*number);
}

// The guard that lets a reader dereference draft.request.general. It has to run before
// NeedsSensors and before any other use of that object; the member's name goes into the message.
std::optional<std::string> NeedsPlanes(std::string_view member, const RequestDraft& draft) {
    if (draft.request.general)
        return std::nullopt;
    return "\"" + std::string(member) + "\" belongs to a job of any size and needs \"planes\"";
}

// "1 run", "2 runs".
std::string Count(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// The index in the message counts from 0, as in JSON tools: the second run is "runs"[1].
std::string Where(std::string_view member, std::size_t index) {
    return "\"" + std::string(member) + "\"[" + std::to_string(index) + "]";
}

// A list of exactly `count` pairs [amplitude, phase in degrees] as A·e^(iφ).
std::optional<std::string> ReadReadings(element value, std::string_view where, int count,
                                        Eigen::VectorXcd& readings) {
    simdjson::dom::array list;
    if (value.get_array().get(list) != simdjson::SUCCESS)
        return std::string(where) + " is not a list of [amplitude, phase_degrees] pairs";
    // The length must match exactly, because a reading is known only by its place in the list.
    // With 2 sensors at 2 speeds, the first two pairs belong to the first speed and the next two
    // to the second.
    if (list.size() != static_cast<std::size_t>(count))
        return std::string(where) + " holds " + Count(list.size(), "reading", "readings") +
               "; each run holds " + std::to_string(count) +
               " (every sensor at every speed, speed by speed)";
    // Sized only after the length check, so the index in the loop below stays inside the vector.
    readings.resize(count);
    std::size_t i = 0;
    for (const element pair : list) {
        simdjson::dom::array numbers;
        if (pair.get_array().get(numbers) != simdjson::SUCCESS || numbers.size() != 2)
            return std::string(where) + "[" + std::to_string(i) +
                   "] is not a pair [amplitude, phase_degrees]";
        // value_unsafe skips simdjson's error check. That holds because the pair was just found to
        // have exactly two elements, so at(0) and at(1) both exist.
        const std::optional<double> amplitude = FiniteNumber(numbers.at(0).value_unsafe());
        const std::optional<double> phase = FiniteNumber(numbers.at(1).value_unsafe());
        if (!amplitude || *amplitude < 0.0)
            return std::string(where) + "[" + std::to_string(i) +
                   "]: the amplitude is not a finite number of at least 0";
        // Negative angles and angles past a full turn are accepted, up to 3600 degrees either way
        // with the limit itself included.
        if (!phase || std::abs(*phase) > 3600.0)
            return std::string(where) + "[" + std::to_string(i) +
                   "]: the phase is not a finite number of degrees within ten turns";
        // std::polar takes radians, hence the division. A pair [2, 90] becomes 2i, apart from
        // rounding.
        readings(static_cast<Eigen::Index>(i)) = std::polar(*amplitude, *phase / DegreesPerRadian);
        ++i;
    }
    return std::nullopt;
}

// Appends to the weights it is given and accepts an empty list. Whether a run may or must carry
// weights depends on its place among the runs, so ReadRuns decides that.
std::optional<std::string> ReadWeights(element value, std::string_view where, int planes,
                                       std::vector<advice::GeneralWeight>& weights) {
    simdjson::dom::array list;
    if (value.get_array().get(list) != simdjson::SUCCESS)
        return std::string(where) + " is not a list of {\"plane\", \"grams\", \"angle_degrees\"}";
    if (list.size() > static_cast<std::size_t>(job::MostWeightsARun))
        return std::string(where) + " holds more than " + std::to_string(job::MostWeightsARun) +
               " weights";
    std::size_t i = 0;
    for (const element item : list) {
        // The index moves on here, once the text is built, so every message below names the weight
        // being read.
        const std::string at = std::string(where) + "[" + std::to_string(i++) + "]";
        simdjson::dom::object object;
        if (item.get_object().get(object) != simdjson::SUCCESS)
            return at + " is not an object {\"plane\", \"grams\", \"angle_degrees\"}";
        advice::GeneralWeight weight;
        bool plane = false, grams = false, angle = false;
        for (const auto& [name, member] : MembersByName(object)) {
            if (name == "plane") {
                const std::optional<int> p = WholeNumber(member, 1, planes);
                if (!p)
                    return at + ": \"plane\" is not a whole number from 1 to " +
                           std::to_string(planes);
                // The request counts planes from 1 and GeneralWeight from 0, so plane 1 is stored
                // as 0. The fitted pieces of follow_up_members.cpp keep the count from 1; take
                // care when passing planes between the two.
                weight.plane = *p - 1;
                plane = true;
            } else if (name == "grams") {
                const std::optional<double> g = FiniteNumber(member);
                if (!g || !(*g > 0.0))
                    return at + ": \"grams\" is not a finite number above 0";
                weight.grams = *g;
                grams = true;
            } else if (name == "angle_degrees") {
                const std::optional<double> a = FiniteNumber(member);
                if (!a || std::abs(*a) > 3600.0)
                    return at + ": \"angle_degrees\" is not a finite number within ten turns";
                weight.angleDegrees = *a;
                angle = true;
            } else {
                return at + ": unknown key " + Quoted(name);
            }
        }
        // Members may come in any order, so completeness can be judged only after the loop.
        // Without the three flags a missing member would go through with whatever value the weight
        // started with.
        if (!plane || !grams || !angle)
            return at + " needs \"plane\", \"grams\" and \"angle_degrees\"";
        weights.push_back(weight);
    }
    return std::nullopt;
}

// Dereferences the general request without a test, so the caller must already know that it exists,
// usually through NeedsPlanes.
std::optional<std::string> NeedsSensors(std::string_view member, const RequestDraft& draft) {
    if (!draft.request.general->sensors.empty())
        return std::nullopt;
    return "\"" + std::string(member) +
           "\" needs \"sensors\", which says how many readings a run holds";
}

} // namespace

std::optional<std::string> ReadPlanes(element value, RequestDraft& draft) {
    const std::optional<int> planes = WholeNumber(value, 1, advice::MostGeneralPlanes);
    if (!planes)
        return "\"planes\" is not a whole number from 1 to " +
               std::to_string(advice::MostGeneralPlanes);
    // emplace discards a general request that is already there, with its sensors, speeds and runs.
    // This is another reason why "planes" must be read before the members that fill it.
    draft.request.general.emplace();
    draft.request.general->job.planes = *planes;
    return std::nullopt;
}

std::optional<std::string> ReadSensors(element value, RequestDraft& draft) {
    if (auto problem = NeedsPlanes("sensors", draft))
        return problem;
    std::vector<std::string>& sensors = draft.request.general->sensors;
    // A plain count stands for numbered names: 3 gives "1", "2" and "3". A number out of range or
    // with a fraction gives nullopt and falls through to the list form, where it fails with the
    // message that describes both forms.
    if (const std::optional<int> count = WholeNumber(value, 1, job::MostSensors)) {
        for (int m = 1; m <= *count; ++m)
            sensors.push_back(std::to_string(m));
        return std::nullopt;
    }
    simdjson::dom::array list;
    const std::string wrong = "\"sensors\" is neither a whole number from 1 to " +
                              std::to_string(job::MostSensors) + " nor a list of 1 to " +
                              std::to_string(job::MostSensors) + " names";
    if (value.get_array().get(list) != simdjson::SUCCESS || list.size() == 0 ||
        list.size() > static_cast<std::size_t>(job::MostSensors))
        return wrong;
    std::size_t i = 0;
    for (const element item : list) {
        std::string_view name;
        if (item.get_string().get(name) != simdjson::SUCCESS)
            return Where("sensors", i) + " is not a string";
        // The limit is in bytes, not characters, so a name with non-ASCII letters reaches it
        // sooner.
        if (name.size() > ExcerptLimit)
            return Where("sensors", i) + " is longer than " + std::to_string(ExcerptLimit) +
                   " bytes";
        // The view points into simdjson's own buffer; the std::string built here keeps the name
        // after the parsed document is gone.
        sensors.emplace_back(name);
        ++i;
    }
    return std::nullopt;
}

std::optional<std::string> ReadSpeeds(element value, RequestDraft& draft) {
    if (auto problem = NeedsPlanes("speeds_rpm", draft))
        return problem;
    simdjson::dom::array list;
    if (value.get_array().get(list) != simdjson::SUCCESS || list.size() == 0 ||
        list.size() > static_cast<std::size_t>(job::MostSpeeds))
        return "\"speeds_rpm\" is not a list of 1 to " + std::to_string(job::MostSpeeds) +
               " speeds";
    std::size_t i = 0;
    for (const element item : list) {
        const std::optional<double> speed = FiniteNumber(item);
        // Each speed goes into the draft as soon as it passes, so a bad entry leaves the ones
        // before it there along with the message.
        if (!speed || !(*speed > 0.0))
            return Where("speeds_rpm", i) + " is not a finite number of rpm above 0";
        draft.request.general->speedsRpm.push_back(*speed);
        ++i;
    }
    return std::nullopt;
}

// Reads the reference run and the trial runs in list order. The tests on counts come first, so
// that a job which cannot be solved is refused before its readings are looked at.
std::optional<std::string> ReadRuns(element value, RequestDraft& draft) {
    if (auto problem = NeedsPlanes("runs", draft))
        return problem;
    if (auto problem = NeedsSensors("runs", draft))
        return problem;
    job::GeneralRequest& general = *draft.request.general;
    const int planes = general.job.planes;
    const int count = job::ReadingsARun(general);
    // Each plane is an unknown and each reading gives one equation, so there must be at least as
    // many readings as planes. One sensor at two speeds gives 2 readings, which is too few for 3
    // planes.
    if (count < planes)
        return "\"sensors\" at every speed give " +
               Count(static_cast<std::size_t>(count), "reading", "readings") +
               " a run, fewer than the " + std::to_string(planes) +
               " planes: the planes cannot be told apart";
    simdjson::dom::array list;
    if (value.get_array().get(list) != simdjson::SUCCESS)
        return std::string("\"runs\" is not a list of runs");
    // One run more than there are planes: a job of 2 planes needs 3 runs, the reference and 2
    // trials. More trial runs are allowed up to the limit below.
    if (list.size() < static_cast<std::size_t>(planes) + 1)
        return "\"runs\" holds " + Count(list.size(), "run", "runs") + "; a job of " +
               std::to_string(planes) + " planes needs the reference run and at least " +
               std::to_string(planes) + " trial runs";
    if (list.size() > static_cast<std::size_t>(job::MostGeneralRuns))
        return "\"runs\" holds more than " + std::to_string(job::MostGeneralRuns) + " runs";
    std::size_t r = 0;
    for (const element item : list) {
        const std::string at = Where("runs", r);
        simdjson::dom::object object;
        if (item.get_object().get(object) != simdjson::SUCCESS)
            return at + " is not an object {\"readings\", \"weights\"}";
        advice::GeneralRun run;
        bool readings = false, weights = false;
        for (const auto& [name, member] : MembersByName(object)) {
            if (name == "readings") {
                if (auto problem = ReadReadings(member, at + ".\"readings\"", count, run.readings))
                    return problem;
                readings = true;
            } else if (name == "weights") {
                if (auto problem = ReadWeights(member, at + ".\"weights\"", planes, run.weights))
                    return problem;
                // An empty list counts as no weights. The reference run may therefore carry
                // "weights": [], while a trial run with an empty list is refused below.
                weights = !run.weights.empty();
            } else {
                return at + ": unknown key " + Quoted(name);
            }
        }
        if (!readings)
            return at + " has no \"readings\"";
        // The place in the list alone makes a run the reference: it is the first one. These tests
        // wait until all members are read, since "weights" may come before or after "readings".
        if (r == 0 && weights)
            return at + " is the reference run: it carries no \"weights\"";
        if (r > 0 && !weights)
            return at + " is a trial run: it needs \"weights\", the weights added for it";
        // Runs are added in list order, so the reference run stays at index 0. The run can be
        // moved from because each pass of the loop makes a new one.
        general.job.runs.push_back(std::move(run));
        ++r;
    }
    return std::nullopt;
}

std::optional<std::string> ReadSlowRoll(element value, RequestDraft& draft) {
    if (auto problem = NeedsPlanes("slow_roll", draft))
        return problem;
    if (auto problem = NeedsSensors("slow_roll", draft))
        return problem;
    simdjson::dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS)
        return std::string("\"slow_roll\" is not an object {\"readings\"}");
    // Read into a local vector and stored only at the end, so a failure leaves the job's slow roll
    // untouched.
    Eigen::VectorXcd readings;
    bool given = false;
    for (const auto& [name, member] : MembersByName(object)) {
        if (name != "readings")
            return "\"slow_roll\": unknown key " + Quoted(name);
        if (auto problem = ReadReadings(member, "\"slow_roll\".\"readings\"",
                                        job::ReadingsARun(*draft.request.general), readings))
            return problem;
        given = true;
    }
    // An empty object passes through the loop without an error, so the missing member has to be
    // caught here.
    if (!given)
        return std::string("\"slow_roll\" has no \"readings\"");
    draft.request.general->job.slowRoll = readings;
    return std::nullopt;
}

std::optional<std::string> ReadWeightsLeftOn(element value, RequestDraft& draft) {
    if (auto problem = NeedsPlanes("trial_weights_left_on", draft))
        return problem;
    bool leftOn = false;
    // Takes a JSON true or false only; 1, 0 and "true" are refused. No sensors are needed, as the
    // flag does not depend on the number of readings.
    if (value.get_bool().get(leftOn) != simdjson::SUCCESS)
        return std::string("\"trial_weights_left_on\" is not true or false");
    draft.request.general->job.trialWeightsLeftOn = leftOn;
    return std::nullopt;
}

// Takes one tolerance for each reading of a run, in the same order as the readings. With 2 sensors
// at 3 speeds the list must hold 6 numbers.
std::optional<std::string> ReadTolerances(element value, RequestDraft& draft) {
    if (auto problem = NeedsPlanes("tolerances", draft))
        return problem;
    if (auto problem = NeedsSensors("tolerances", draft))
        return problem;
    const int count = job::ReadingsARun(*draft.request.general);
    simdjson::dom::array list;
    if (value.get_array().get(list) != simdjson::SUCCESS ||
        list.size() != static_cast<std::size_t>(count))
        return "\"tolerances\" is not a list of " + std::to_string(count) +
               " numbers, one a reading";
    Eigen::VectorXd tolerances(count);
    std::size_t i = 0;
    for (const element item : list) {
        const std::optional<double> t = FiniteNumber(item);
        if (!t || !(*t > 0.0))
            return Where("tolerances", i) + " is not a finite number above 0";
        // The index moves on only after the value has passed, so the message above names the entry
        // at fault.
        tolerances(static_cast<Eigen::Index>(i++)) = *t;
    }
    draft.request.general->job.tolerances = tolerances;
    return std::nullopt;
}

// Does not call NeedsPlanes: ReadCheckRun comes here only when the general request exists, and any
// other caller must make sure of that too. The readings are held to the same count as those of the
// runs.
std::optional<std::string> ReadGeneralCheckRun(element value, RequestDraft& draft) {
    if (auto problem = NeedsSensors("check_run", draft))
        return problem;
    simdjson::dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS)
        return std::string("\"check_run\" of a job of any size is not an object {\"readings\"}");
    Eigen::VectorXcd readings;
    bool given = false;
    for (const auto& [name, member] : MembersByName(object)) {
        if (name != "readings")
            return "\"check_run\": unknown key " + Quoted(name);
        if (auto problem = ReadReadings(member, "\"check_run\".\"readings\"",
                                        job::ReadingsARun(*draft.request.general), readings))
            return problem;
        given = true;
    }
    if (!given)
        return std::string("\"check_run\" has no \"readings\"");
    draft.request.general->checkRun = readings;
    return std::nullopt;
}

// Relies on the general request being there, which ReadRotor tests before it calls this. The
// number of planes sets the length asked of the rotor's lists.
std::optional<std::string> ReadGeneralRotor(element value, RequestDraft& draft) {
    const int planes = draft.request.general->job.planes;
    advice::GeneralRotor rotor;
    // This text goes into the messages of ReadRotorFigures; for 2 planes it reads "a list of 2
    // numbers, one a plane".
    const std::string wording = "a list of " +
                                Count(static_cast<std::size_t>(planes), "number", "numbers") +
                                ", one a plane";
    if (auto problem = ReadRotorFigures(value, planes, wording, rotor))
        return problem;
    if (auto problem = advice::CheckGeneralRotor(rotor, planes))
        return "\"rotor\": " + *problem;
    // Stored only after both the reading and the check have passed, so a refused rotor does not
    // reach the draft.
    draft.request.general->rotor = std::move(rotor);
    return std::nullopt;
}

} // namespace rotekar::cli
