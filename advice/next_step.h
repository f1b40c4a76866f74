// What the technician does after a check run: one step, always, decided from what the check
// run showed.
//
// In this order:
// 1. The check run reads as run 1 while the weights should have changed it
//    (CheckRunLikeRunOne): the weights seem not to be on the rotor; put them on as advised and
//    repeat the check run (correct_placement).
// 2. A named placement mistake: move the pieces to where they belong, then a new check run
//    (correct_placement). No trim: the mistake spoiled the check run a trim would come from.
// 3. A mistake of the reference rather than the pieces, or a check run no candidate explains:
//    check the phase mark, the sensors and the speed and repeat run 1 (check_reference).
// 4. Every plane within its allowance over its whole 90 % range: finished.
// 5. Over or undecided (or no tolerance to judge by) and a trim is expected to help: trim.
// 6. Otherwise a trim would not change what the readings can tell: undecided or over, repeat
//    the check run with better readings (repeat_check_run); without a tolerance there is
//    nothing the trim can still measurably improve: finished.
//
// A trim is expected to help when the 90th percentile of the vibration predicted after it
// (trim_spread.h, in percent of run 1's norm) lies below TrimGain times the least the present
// vibration can be within the reading error, (1 − ε)·‖V(m)‖ / ‖V(1)‖: a trim worth fitting at
// least halves the vibration in nine copies of the job out of ten, reading errors included.
// Without weights to add (no solution) it is not.
#pragma once

#include <optional>
#include <string_view>

#include "diagnosis.h"
#include "residual_unbalance.h"
#include "trim_spread.h"

namespace rotekar::advice {

enum class NextStep { Finished, Trim, CorrectPlacement, RepeatCheckRun, CheckReference };

// The stable English keys: finished, trim, correct_placement, repeat_check_run,
// check_reference.
std::string_view NextStepKey(NextStep step);

inline constexpr double TrimGain = 0.5;

// `presentPercent`: ‖V(m)‖ / ‖V(1)‖ in percent, the vibration the trim starts from;
// `readingError`: ε of ReadingRelativeError; `spread`: none without weights to add.
bool TrimExpectedToHelp(double presentPercent, double readingError,
                        const std::optional<TrimSpread>& spread);

// Whether the cause is a mistake in placing the pieces, which moving them corrects (else one
// of the phase reference, which a repeated run 1 corrects).
bool PlacementMistake(Cause cause);

struct CheckFindings {
    std::optional<Verdict> verdict; // none: no rotor, or a table not per gram
    Cause cause = Cause::None;      // the named mistake
    bool unexplained = false;       // no candidate explains the check run
    bool weightsMissing = false;    // CheckRunLikeRunOne
    bool trimHelps = false;         // TrimExpectedToHelp
};

NextStep DecideNextStep(const CheckFindings& findings);

} // namespace rotekar::advice
