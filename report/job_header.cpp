/*
 * Fills a job header from the "job" object by finding each key's position in JobMemberNames and
 * writing to the field at that same position.
 */
#include "job_header.h"

namespace rotekar::report {

std::string& JobMember(JobHeader& header, std::size_t index) {
    // Must keep the order of JobMemberNames, and the index must be below 6.
    std::string* const members[] = {&header.machine,    &header.place, &header.customer,
                                    &header.technician, &header.date,  &header.notes};
    return *members[index];
}

const std::string& JobMember(const JobHeader& header, std::size_t index) {
    return JobMember(const_cast<JobHeader&>(header), index);
}

std::optional<std::string> ReadJobHeader(const nlohmann::json& value, JobHeader& header) {
    if (!value.is_object())
        return std::string("\"job\" is not an object");
    for (const auto& [key, text] : value.items()) {
        std::size_t index = 0;
        while (index < JobMemberNames.size() && JobMemberNames[index] != key)
            ++index;
        if (index == JobMemberNames.size())
            return "unknown key \"" + key + "\" in \"job\"";
        if (!text.is_string())
            return "\"job\" member \"" + key + "\" is not a string";
        // Members read before a faulty one stay stored when an error is returned.
        JobMember(header, index) = text.get<std::string>();
    }
    return std::nullopt;
}

} // namespace rotekar::report
