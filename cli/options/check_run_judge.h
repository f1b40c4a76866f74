// A check run judged, one way for every front end: its six texts read by the rules of the 24
// readings, the job's readings taken, the weights on the rotor found, and the advice library
// asked. Sheet mode, JSON Lines and rotekar-report only word the outcome.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "advice_settings.h"
#include "balancing_job.h"
#include "check_advice.h"
#include "fitted_weights.h"
#include "iso_tolerance.h"
#include "job_advice.h"
#include "options/run_texts.h"

namespace rotekar::cli {

// What a check run is judged on: a job with results and what the engineer says about it.
struct CheckRunJob {
    const BalancingJob& job;
    const JobOutcome& outcome;
    const std::optional<advice::JobAdvice>& advice;
    const advice::AdviceSettings& settings;
    const RunTexts& checkRun; // Vo1, Fo1, … Fo3 as typed
    // The pieces fitted; none: the advised ones (or the exact correction) are on the rotor.
    const std::optional<std::vector<advice::FittedPiece>>& fitted;
    const std::optional<advice::RotorData>& rotor;
    bool ownTrialRuns = true; // false for a job on a stored table
};

// The vibrations as A·e^(iφ) per plane, φ the instrument's phase.
struct JudgedCheckRun {
    advice::CheckAdvice advice;
    advice::ComplexVector runOne;
    advice::ComplexVector measured;
    advice::ComplexVector predicted; // run 1 plus the influence of the weights on the rotor
};

// The judged run, or one message per refused text, as the reading pass words them.
std::variant<JudgedCheckRun, std::vector<std::string>>
JudgeCheckRun(const CheckRunJob& in, std::string_view decimalSymbol);

} // namespace rotekar::cli
