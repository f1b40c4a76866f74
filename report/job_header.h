// The "job" member of a report request: who balanced which machine, where and when. Every
// member is optional text printed as given.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rotekar::report {

struct JobHeader {
    std::string machine;
    std::string place;
    std::string customer;
    std::string technician;
    std::string date;
    std::string notes;
};

// The member names in the order the report prints them.
inline constexpr std::array<std::string_view, 6> JobMemberNames{"machine",    "place", "customer",
                                                                "technician", "date",  "notes"};

std::string& JobMember(JobHeader& header, std::size_t index);
const std::string& JobMember(const JobHeader& header, std::size_t index);

// Reads the value of "job"; the error is worded like the request reader's.
std::optional<std::string> ReadJobHeader(const nlohmann::json& value, JobHeader& header);

} // namespace rotekar::report
