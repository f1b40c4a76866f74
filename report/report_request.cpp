#include "report_request.h"

namespace rotekar::report {

std::variant<ReportRequest, std::string> ReadReportRequest(std::string_view text) {
    // The report carries the advice unless the request switches it off.
    cli::AdviceOptions advice;
    advice.enabled = true;
    cli::RequestReader reader(advice);
    auto read = reader.Read(text);
    if (auto* error = std::get_if<std::string>(&read))
        return std::move(*error);
    ReportRequest report;
    report.request = std::move(std::get<cli::Request>(read));
    report.advice = report.request.advice;
    return report;
}

} // namespace rotekar::report
