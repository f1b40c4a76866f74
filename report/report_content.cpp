#include "report_content.h"

#include "texts/advice_printer.h"

namespace rotekar::report {

ReportContent ComputeReport(const ReportRequest& request, const DecimalSymbol& runSymbol) {
    ReportContent content;
    content.job = request.request.job;
    content.decimalSymbol = request.request.decimalSymbol.value_or(runSymbol);
    content.readings = request.request.readings;
    content.outcome = content.calculator.Calculate(content.readings, content.decimalSymbol);
    if (request.advice.enabled) {
        content.advice =
            advice::AdviseJob(content.calculator, content.outcome, request.advice.settings);
        if (content.advice)
            content.adviceLines = cli::AdviceLines(*content.advice, content.decimalSymbol);
        content.check =
            JudgeCheckRun(content.calculator, content.outcome, content.advice,
                          request.request.jobEnd, request.advice.settings, content.decimalSymbol);
    }
    return content;
}

} // namespace rotekar::report
