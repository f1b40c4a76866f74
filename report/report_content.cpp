/*
 * Runs the job once and sorts its results into the ReportContent that the pages read. Fields
 * common to all jobs are copied first; then a job of any size goes through GeneralOf and returns,
 * while a three-plane job fills its readings or stored table, advice, check run and outcome.
 * Results are moved out of the local JobRun, so whatever is derived from them has to be computed
 * before the move.
 */
#include "report_content.h"

#include "job/job_texts.h"
#include "job/request_rules.h"
#include "job/run_job.h"
#include "texts/advice_printer.h"

namespace rotekar::report {

namespace {

// A job of any size: its figures, and an outcome whose status says whether it has a report
// (no correction: the message rotekar-calc --jsonl answers with, and its exit status).
void GeneralOf(const job::JobRequest& request, job::JobRun& run, ReportContent& content) {
    // Needs both request.general and run.general to be set; neither is tested here.
    const advice::GeneralStatus status = run.general->status;
    if (status != advice::GeneralStatus::Results) {
        // Overflow and InvalidShape have their own job status; any other failure is reported as
        // ZeroDeterminant.
        content.outcome.status = status == advice::GeneralStatus::Overflow ? JobStatus::Overflow
                                 : status == advice::GeneralStatus::InvalidShape
                                     ? JobStatus::Refused
                                     : JobStatus::ZeroDeterminant;
        const std::string_view message = job::GeneralStatusMessage(status);
        // A status without a message of its own gets this text, so a failed job does not leave an
        // empty message.
        content.outcome.messages.emplace_back(message.empty()
                                                  ? std::string_view("the job's shapes do not "
                                                                     "fit together")
                                                  : message);
        return;
    }
    GeneralReportContent general;
    general.request = *request.general;
    general.settings = request.settings;
    // Must stand before the move of *run.general below, which it reads.
    general.onRotor =
        advice::AdvisedGeneralWeights(*run.general, request.settings, request.general->places);
    general.outcome = std::move(*run.general);
    general.advice = std::move(run.generalAdvice);
    general.check = std::move(run.generalCheck);
    content.general = std::move(general);
}

} // namespace

ReportContent ComputeReport(const job::JobRequest& request, const DecimalSymbol& runSymbol) {
    job::JobRun run = job::RunJob(request, runSymbol);
    ReportContent content;
    content.job = request.details;
    content.orientation = request.orientation;
    content.plotScale = request.plotScale;
    content.rotor = request.rotor;
    content.settings = request.settings;
    // Taken from the run, not from runSymbol, because the request may name a symbol of its own.
    content.decimalSymbol = run.decimalSymbol;
    if (request.general) {
        GeneralOf(request, run, content);
        return content;
    }
    // Exactly one of `stored` and `readings` is filled. The dereferences rely on OnStoredTable
    // being true only when run 1 and the table are present.
    if (job::OnStoredTable(request))
        content.stored = StoredTableReadings{*request.runOne, request.storedTable->table,
                                             request.storedTable->perGram};
    else
        content.readings = request.readings;
    // The advice is turned into lines while run.advice still holds it; it is moved into the
    // content at the end.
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
