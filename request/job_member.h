// The "job" member of a JSON Lines request: an object of texts (job_details.h), each optional;
// the vibration unit one short line.
#pragma once

#include "request/request_members.h"

namespace rotekar::cli {

std::optional<std::string> ReadJob(simdjson::dom::element value, RequestDraft& draft);

} // namespace rotekar::cli
