#include "report_request.h"

#include <nlohmann/json.hpp>

namespace rotekar::report {

std::variant<ReportRequest, std::string> ReadReportRequest(std::string_view text) {
    ReportRequest report;

    // Only a line that holds "job" is rewritten without it; any other line goes to the
    // reader byte for byte, so its messages are exactly rotekar-calc's.
    std::string withoutJob;
    std::string_view forReader = text;
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object() && parsed.contains("job")) {
        if (auto problem = ReadJobHeader(parsed["job"], report.job))
            return *problem;
        parsed.erase("job");
        withoutJob = parsed.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        forReader = withoutJob;
    }

    // The report carries the advice unless the request switches it off.
    cli::AdviceOptions advice;
    advice.enabled = true;
    cli::RequestReader reader(advice);
    auto read = reader.Read(forReader);
    if (auto* error = std::get_if<std::string>(&read))
        return std::move(*error);
    report.request = std::move(std::get<cli::Request>(read));
    report.advice = report.request.advice;
    return report;
}

} // namespace rotekar::report
