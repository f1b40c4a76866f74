#include "report_request.h"

#include <nlohmann/json.hpp>

#include "jsonl/advice_members.h"

namespace rotekar::report {

std::variant<ReportRequest, std::string> ReadReportRequest(std::string_view text) {
    ReportRequest report;
    report.advice.enabled = true;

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

    cli::RequestReader reader;
    auto read = reader.Read(forReader);
    if (auto* error = std::get_if<std::string>(&read))
        return std::move(*error);
    report.request = std::move(std::get<cli::Request>(read));
    if (!report.request.adviceMembers.empty()) {
        const auto members = nlohmann::json::parse(report.request.adviceMembers, nullptr, false);
        if (members.is_discarded())
            return std::string("the advice members are not valid");
        if (auto problem = cli::ApplyAdviceMembers(members, report.advice))
            return *problem;
    }
    return report;
}

} // namespace rotekar::report
