// Everything a report shows, computed once from the request by the job layer (RunJob), as
// rotekar-calc computes it: the pages only lay these figures out.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "balancing_job.h"
#include "check_run_content.h"
#include "decimal_number.h"
#include "general_content.h"
#include "job/job_request.h"
#include "job_advice.h"
#include "unit_influence.h"

namespace rotekar::report {

// A trim request's readings: run 1 alone against an influence table stored from an earlier
// job, whose trial runs the calculator rebuilds as run 1 plus the table's columns.
struct StoredTableReadings {
    job::TypedRun runOne; // Vo1, Fo1, … Fo3 as typed
    advice::UnitInfluence table;
    bool perGram = false; // else per percent of the trial weight
};

struct ReportContent {
    job::JobDetails job;
    job::RotorOrientation orientation;
    job::PlotScale plotScale = job::PlotScale::PerPlane;
    std::optional<advice::RotorData> rotor; // as the request gives it
    advice::AdviceSettings settings;        // trial mass, positions, step, as requested
    DecimalSymbol decimalSymbol;
    ReadingTexts readings;                     // as typed; empty for a trim request
    std::optional<StoredTableReadings> stored; // a trim request's instead
    BalancingJob calculator; // as its calculation left it: the sheet and the table
    JobOutcome outcome;
    std::optional<advice::JobAdvice> advice;
    // The advice as rotekar-calc prints it, one row of tab-separated cells per line.
    std::vector<std::string> adviceLines;
    // With a check run in the request: its readings and rotekar-calc's verdict on it.
    std::optional<CheckRunContent> check;
    // A job of any size: its own figures; the three-plane members above stay empty but for
    // the job's details, orientation, settings and outcome (its status and messages).
    std::optional<GeneralReportContent> general;
};

// `runSymbol` stands where the request names no decimal symbol.
ReportContent ComputeReport(const job::JobRequest& request, const DecimalSymbol& runSymbol);

} // namespace rotekar::report
