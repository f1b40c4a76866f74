// The job's details: who balanced which machine, where and when. Every member is optional
// text kept as given; no figure depends on it, the report prints it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace rotekar::job {

struct JobDetails {
    std::string machine;
    std::string place;
    std::string customer;
    std::string technician;
    std::string date;
    std::string notes;
};

struct JobDetailsMember {
    std::string_view name;
    std::string JobDetails::*text;
};

// In the order the report prints them.
inline constexpr std::array<JobDetailsMember, 6> JobDetailsMembers{{
    {"machine", &JobDetails::machine},
    {"place", &JobDetails::place},
    {"customer", &JobDetails::customer},
    {"technician", &JobDetails::technician},
    {"date", &JobDetails::date},
    {"notes", &JobDetails::notes},
}};

} // namespace rotekar::job
