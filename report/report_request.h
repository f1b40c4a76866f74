// One report request: a rotekar-calc JSON Lines request and an optional "job" member. The
// request itself is read by rotekar-calc's own reader, so a bad one gets its messages.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "job_header.h"
#include "jsonl/request_reader.h"
#include "options/advice_options.h"

namespace rotekar::report {

struct ReportRequest {
    cli::Request request;
    // The advice as the request asks for it: on, unless it says "advice": false.
    cli::AdviceOptions advice;
    JobHeader job;
};

// `text` is the request without its line terminator. The error is the message rotekar-calc
// answers the same line with, or one about the "job" member.
std::variant<ReportRequest, std::string> ReadReportRequest(std::string_view text);

} // namespace rotekar::report
