#include "report_request.h"

#include "request/request_reader.h"

namespace rotekar::report {

std::variant<job::JobRequest, std::string> ReadReportRequest(std::string_view text) {
    // A job of any size is read without the advice, which the report would otherwise switch
    // on, so that it gets its own answer rather than the rule about the advice.
    auto plain = cli::RequestReader(job::JobRequest{}).Read(text);
    if (const auto* request = std::get_if<job::JobRequest>(&plain); request && request->general)
        return std::string("a job of any size (\"planes\") has no report yet; rotekar-calc "
                           "--jsonl answers it with its weights, table, residual and fit");
    // The report carries the advice unless the request switches it off.
    job::JobRequest defaults;
    defaults.advice = true;
    cli::RequestReader reader(std::move(defaults));
    return reader.Read(text);
}

} // namespace rotekar::report
