/*
 * Copies the texts of a JSON object into the draft's job details, matching each key against a
 * table of member pointers, and then checks the vibration unit. The first bad member, in name
 * order, ends the read with a message; no member is required.
 */
#include "request/job_member.h"

namespace rotekar::cli {

std::optional<std::string> ReadJob(simdjson::dom::element value, RequestDraft& draft) {
    simdjson::dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS)
        return std::string("\"job\" is not an object");
    job::JobDetails& details = draft.request.details;
    for (const auto& [key, given] : MembersByName(object)) {
        const job::JobDetailsMember* target = nullptr;
        for (const job::JobDetailsMember& known : job::JobDetailsMembers) {
            if (known.name == key)
                target = &known;
        }
        if (!target)
            return "unknown key " + Quoted(key) + " in \"job\"";
        std::string_view text;
        if (given.get_string().get(text) != simdjson::SUCCESS)
            return "\"job\" member " + Quoted(key) + " is not a string";
        (details.*target->text).assign(text);
    }
    // Checked after the loop, on the value that stands: the line's own or, where it gives none,
    // the one the draft began with. An empty unit passes.
    const std::string& unit = details.vibrationUnit;
    if (unit.size() > job::VibrationUnitLimit || unit.find_first_of("\n\r\t") != std::string::npos)
        return "\"job\" member \"vibration_unit\" is not one line of at most " +
               std::to_string(job::VibrationUnitLimit) + " bytes";
    return std::nullopt;
}

} // namespace rotekar::cli
