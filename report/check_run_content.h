// The check run as the report shows it: its six readings as typed, the vibration predicted
// for the weights on the rotor and the one measured, per plane, for the plots, and the
// section rotekar-calc prints for it, as the job layer judged it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check_advice.h"
#include "complex_job.h"
#include "decimal_number.h"
#include "job/check_run_judge.h"
#include "job/job_request.h"
#include "trim_pieces.h"

namespace rotekar::report {

struct CheckRunContent {
    job::TypedRun typed; // Vo1, Fo1, … Fo3 as typed
    // The pieces the request says were fitted; none: the advised ones (or the exact
    // correction) are taken to be on the rotor.
    std::optional<std::vector<job::FittedPiece>> fitted;
    // A·e^(iφ) per plane, φ the instrument's phase; none when a reading was refused.
    std::optional<advice::ComplexVector> predicted;
    std::optional<advice::ComplexVector> measured;
    advice::ComplexVector runOne;
    // rotekar-calc's check-run section after its conclusion, one row of tab-separated cells
    // per line, without a cause line that names none; or the messages of the refused readings.
    std::vector<std::string> lines;
    // Its first two lines, the conclusion and the instruction, for the first page; none when
    // a reading was refused.
    std::vector<std::string> conclusion;
    // The job layer's judgement, for the report's own conclusion; none when a reading was
    // refused.
    std::optional<advice::CheckAdvice> judged;
    std::optional<std::vector<advice::PieceChange>> trimPieces;
};

// `check`: the job layer's judgement of the request's check run.
CheckRunContent CheckRunOfJob(const job::CheckRunOutcome& check, const job::JobRequest& request,
                              const DecimalSymbol& decimalSymbol);

} // namespace rotekar::report
