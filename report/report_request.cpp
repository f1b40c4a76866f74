#include "report_request.h"

#include "request/request_reader.h"

namespace rotekar::report {

std::variant<job::JobRequest, std::string> ReadReportRequest(std::string_view text) {
    // The report carries the advice unless the request switches it off, a job of any size
    // as a three-plane one.
    job::JobRequest defaults;
    defaults.advice = true;
    cli::RequestReader reader(std::move(defaults));
    return reader.Read(text);
}

} // namespace rotekar::report
