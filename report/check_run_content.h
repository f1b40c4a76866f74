// The check run as the report shows it: its six texts as typed, the vibration predicted for
// the weights on the rotor and the one measured, per plane, for the plots, and the section
// rotekar-calc prints for it, judged by the advice library exactly as rotekar-calc judges it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "balancing_job.h"
#include "complex_job.h"
#include "decimal_number.h"
#include "job_advice.h"
#include "jsonl/job_end_members.h"
#include "options/run_texts.h"

namespace rotekar::report {

struct CheckRunContent {
    cli::RunTexts texts; // Vo1, Fo1, … Fo3 as typed
    // The pieces the request says were fitted; none: the advised ones (or the exact
    // correction) are taken to be on the rotor.
    std::optional<std::vector<cli::FittedPiece>> fitted;
    // A·e^(iφ) per plane, φ the instrument's phase; none when a text was refused.
    std::optional<advice::ComplexVector> predicted;
    std::optional<advice::ComplexVector> measured;
    advice::ComplexVector runOne;
    // rotekar-calc's check-run section, one row of tab-separated cells per line, or the
    // messages of the refused texts.
    std::vector<std::string> lines;
};

// None without a check run in the request, results or advice. `ownTrialRuns` is false for
// a job on a stored table: its trial runs were not measured on this rotor today.
std::optional<CheckRunContent> JudgeCheckRun(const BalancingJob& job, const JobOutcome& outcome,
                                             const std::optional<advice::JobAdvice>& jobAdvice,
                                             const cli::JobEndRequest& request,
                                             const advice::AdviceSettings& settings,
                                             const DecimalSymbol& decimalSymbol,
                                             bool ownTrialRuns = true);

} // namespace rotekar::report
