#include "report_content.h"

#include "jsonl/stored_table_job.h"
#include "texts/advice_printer.h"

namespace rotekar::report {

ReportContent ComputeReport(const ReportRequest& request, const DecimalSymbol& runSymbol) {
    ReportContent content;
    content.job = request.request.job;
    content.decimalSymbol = request.request.decimalSymbol.value_or(runSymbol);
    const cli::JobEndRequest& jobEnd = request.request.jobEnd;
    if (request.request.trim) {
        // Calculated as rotekar-calc calculates a trim request: on the trial runs rebuilt
        // from the stored table.
        cli::StoredTableJob job = cli::CalculateOnStoredTable(jobEnd, content.decimalSymbol);
        content.calculator = std::move(job.job);
        content.outcome = std::move(job.outcome);
        content.stored = StoredTableReadings{*jobEnd.runOne, *jobEnd.table, jobEnd.tablePerGram};
    } else {
        content.readings = request.request.readings;
        content.outcome = content.calculator.Calculate(content.readings, content.decimalSymbol);
    }
    if (request.advice.enabled) {
        content.advice =
            advice::AdviseJob(content.calculator, content.outcome, request.advice.settings);
        if (content.advice)
            content.adviceLines = cli::AdviceLines(*content.advice, content.decimalSymbol);
        content.check =
            JudgeCheckRun(content.calculator, content.outcome, content.advice, jobEnd,
                          request.advice.settings, content.decimalSymbol, !content.stored);
    }
    return content;
}

} // namespace rotekar::report
