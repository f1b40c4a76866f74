// One report request: a rotekar-calc JSON Lines request, "job" member included, read into the
// job request by rotekar-calc's own reader, so a bad one gets its messages.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "job/job_request.h"

namespace rotekar::report {

// `text` is the request without its line terminator. The advice is on unless the request
// says "advice": false. The error is the message rotekar-calc answers the same line with.
std::variant<job::JobRequest, std::string> ReadReportRequest(std::string_view text);

} // namespace rotekar::report
