// The members of a JSON Lines request that follow the first correction:
// "rotor" ({"mass_kg", "speed_rpm", "grade_mm_s", "radius_mm": [3], "plane_shares": [3]}),
// "check_run" (the six texts "Vo1", "Fo1", "Vo2", "Fo2", "Vo3", "Fo3" of the run with the
// correction weights on) and "fitted" (the pieces actually fitted, each
// {"plane", "grams", "angle_degrees"}); for a trim request without
// trial runs "run_1" (six texts as the check run's) and "influence_table" (as an earlier
// answer's advice.influence_table). Each is a row of the request-members table, its value
// read where simdjson left it into the job request; the rules between them are the job
// layer's (job/request_rules.h).
#pragma once

#include "request/request_members.h"

namespace rotekar::cli {

std::optional<std::string> ReadCheckRun(simdjson::dom::element value, RequestDraft& draft);
std::optional<std::string> ReadFitted(simdjson::dom::element value, RequestDraft& draft);
std::optional<std::string> ReadInfluenceTable(simdjson::dom::element value, RequestDraft& draft);
std::optional<std::string> ReadRotor(simdjson::dom::element value, RequestDraft& draft);
// Makes the request a trim on a stored table (job::OnStoredTable).
std::optional<std::string> ReadRunOne(simdjson::dom::element value, RequestDraft& draft);

} // namespace rotekar::cli
