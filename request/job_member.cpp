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
    return std::nullopt;
}

} // namespace rotekar::cli
