#include "request/request_members.h"

#include <array>

#include "io/input_limits.h"
#include "request/advice_members.h"
#include "request/decimal_symbol_check.h"
#include "request/follow_up_members.h"
#include "request/general_members.h"
#include "request/job_member.h"
#include "request/json_field_names.h"
#include "request/orientation_members.h"
#include "shown_text.h"

namespace rotekar::cli {

namespace {

using simdjson::dom::element;

std::optional<std::string> ReadDecimalSymbol(element value, RequestDraft& draft) {
    std::string_view symbol;
    if (value.get_string().get(symbol) != simdjson::SUCCESS)
        return std::string("\"decimal_symbol\" is not a string");
    auto checked = CheckDecimalSymbol(symbol);
    if (const auto* problem = std::get_if<SymbolProblem>(&checked))
        return "\"decimal_symbol\" " + std::string(SymbolProblemText(*problem));
    draft.request.decimalSymbol = std::move(std::get<DecimalSymbol>(checked));
    return std::nullopt;
}

std::optional<std::string> ReadFields(element value, RequestDraft& draft) {
    simdjson::dom::object fields;
    if (value.get_object().get(fields) != simdjson::SUCCESS)
        return std::string("\"fields\" is not an object");
    std::array<bool, ReadingCount> given{};
    for (const simdjson::dom::key_value_pair field : fields) {
        const std::optional<int> position = JsonFieldPosition(field.key);
        if (!position)
            return "unknown field " + Quoted(field.key);
        std::string_view text;
        if (field.value.get_string().get(text) != simdjson::SUCCESS)
            return "field " + Quoted(field.key) + " is not a string";
        // Cleared and appended: cheaper than assign, which must allow for an overlap.
        std::string& reading = draft.request.readings[*position];
        reading.clear();
        reading.append(text.data(), text.size());
        given[*position] = true;
    }
    for (int position = 0; position < ReadingCount; ++position) {
        if (!given[position])
            return "missing field " + Quoted(JsonFieldNames[position]);
    }
    return std::nullopt;
}

// The symbol first, as the fields are read with it; the advice members after the fields,
// by name.
// run_1 before the fields: a trim request stands without them; so does a job of any size, whose
// members come before the fields too, "planes" first, and "runs" after what says how many
// readings a run holds.
constexpr std::array<RequestMember, 25> Members{{
    {"decimal_symbol", ReadDecimalSymbol, {}},
    {"run_1", ReadRunOne, {}},
    {"planes", ReadPlanes, {}},
    {"sensors", ReadSensors, {}},
    {"speeds_rpm", ReadSpeeds, {}},
    {"runs", ReadRuns, {}},
    {"slow_roll", ReadSlowRoll, {}},
    {"trial_weights_left_on", ReadWeightsLeftOn, {}},
    {"tolerances", ReadTolerances, {}},
    {"fields", ReadFields, "no \"fields\" object"},
    {"accuracy", ReadAccuracy, {}},
    {"advice", ReadAdviceSwitch, {}},
    {"positions", ReadPositions, {}},
    {"repeatability", ReadRepeatability, {}},
    {"trial_mass", ReadTrialMass, {}},
    {"weight_step", ReadWeightStep, {}},
    {"check_run", ReadCheckRun, {}},
    {"fitted", ReadFitted, {}},
    {"influence_table", ReadInfluenceTable, {}},
    {"rotor", ReadRotor, {}},
    // For the report's drawing; "rotation" before what it is seen from.
    {"phase_sense", ReadPhaseSense, {}},
    {"rotation", ReadRotation, {}},
    {"rotation_seen_from", ReadSeenFrom, {}},
    {"plot_scale", ReadPlotScale, {}},
    // Read last: no answer depends on the job's texts.
    {"job", ReadJob, {}},
}};

} // namespace

std::span<const RequestMember> RequestMembers() {
    return Members;
}

std::map<std::string_view, simdjson::dom::element> MembersByName(simdjson::dom::object object) {
    std::map<std::string_view, simdjson::dom::element> members;
    for (const simdjson::dom::key_value_pair member : object)
        members[member.key] = member.value;
    return members;
}

std::string Quoted(std::string_view text) {
    return "\"" + ShownText(text, ExcerptLimit) + "\"";
}

} // namespace rotekar::cli
