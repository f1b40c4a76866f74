#include "report_content.h"

#include "job/request_rules.h"
#include "job/run_job.h"
#include "texts/advice_printer.h"

namespace rotekar::report {

ReportContent ComputeReport(const job::JobRequest& request, const DecimalSymbol& runSymbol) {
    job::JobRun run = job::RunJob(request, runSymbol);
    ReportContent content;
    content.job = request.details;
    content.orientation = request.orientation;
    content.plotScale = request.plotScale;
    content.rotor = request.rotor;
    content.settings = request.settings;
    content.decimalSymbol = run.decimalSymbol;
    if (job::OnStoredTable(request))
        content.stored = StoredTableReadings{*request.runOne, request.storedTable->table,
                                             request.storedTable->perGram};
    else
        content.readings = request.readings;
    if (run.advice)
        content.adviceLines = cli::AdviceLines(*run.advice, content.decimalSymbol);
    if (run.check)
        content.check = CheckRunOfJob(*run.check, request, content.decimalSymbol);
    content.calculator = std::move(run.job);
    content.outcome = std::move(run.outcome);
    content.advice = std::move(run.advice);
    return content;
}

} // namespace rotekar::report
