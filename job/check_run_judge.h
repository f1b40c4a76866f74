// A check run judged, one way for every front end: its six readings read by the rules of the
// 24, the job's readings taken, the weights on the rotor found, and the advice library asked.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "balancing_job.h"
#include "check_advice.h"
#include "job/job_request.h"
#include "job_advice.h"
#include "trim_pieces.h"

namespace rotekar::job {

// The vibrations as A·e^(iφ) per plane, φ the instrument's phase.
struct JudgedCheckRun {
    advice::CheckAdvice advice;
    advice::ComplexVector runOne;
    advice::ComplexVector measured;
    advice::ComplexVector predicted; // run 1 plus the influence of the weights on the rotor
    // The trim as pieces to keep, take off and add, made with the pieces on the rotor; none
    // when the trim gives no weights to add.
    std::optional<std::vector<advice::PieceChange>> trimPieces;
    // The moves that put the named mistake right, piece by piece; empty without one.
    std::vector<advice::PieceMove> moves;
};

// The judged run, or one message per refused reading, as the reading pass words them.
using CheckRunOutcome = std::variant<JudgedCheckRun, std::vector<std::string>>;

// `job` and `outcome`: the job as calculated, with results; `request` has a check run.
CheckRunOutcome JudgeCheckRun(const BalancingJob& job, const JobOutcome& outcome,
                              const std::optional<advice::JobAdvice>& jobAdvice,
                              const JobRequest& request, std::string_view decimalSymbol);

} // namespace rotekar::job
