// The members a request may hold, each with the function that reads its value into the
// request. A new member is one row in the table (request_members.cpp) and one function.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <simdjson.h>

#include "request/request_reader.h"

namespace rotekar::cli {

// A request while its members are read.
struct RequestDraft {
    job::JobRequest request;
    std::optional<bool> adviceSwitch; // "advice": true or false
    bool anyAdviceMember = false;     // so the advice's settings are checked once at the end
    bool anyAdviceSetting = false;    // a member other than "advice" with a value
    // The line's own "trial_mass" (not the command line's), for a trim request to check
    // against its table's.
    std::optional<std::array<double, PlaneCount>> ownTrialMass;
};

// Reads one member's value; returns the message of the input_error answer.
using MemberRead = std::optional<std::string> (*)(simdjson::dom::element value,
                                                  RequestDraft& draft);

struct RequestMember {
    std::string_view name;
    MemberRead read;
    // The message when the member is left out; empty: it may be left out.
    std::string_view missing;
};

// In the order the members are read (whatever their order on the line), so that a line with
// several faults is always answered with the same one.
std::span<const RequestMember> RequestMembers();

// An object's members by name, a repeated one with its last value, so that of several faults
// the same one is always named.
std::map<std::string_view, simdjson::dom::element> MembersByName(simdjson::dom::object object);

// A key or member's name quoted back in a message, between double quotes, by the rule of
// every message (shown_text.h): at most the excerpt limit, hidden characters as escapes.
std::string Quoted(std::string_view text);

} // namespace rotekar::cli
