#include "next_step.h"

#include <cmath>

namespace rotekar::advice {

std::string_view NextStepKey(NextStep step) {
    switch (step) {
    case NextStep::Finished:
        return "finished";
    case NextStep::Trim:
        return "trim";
    case NextStep::CorrectPlacement:
        return "correct_placement";
    case NextStep::RepeatCheckRun:
        return "repeat_check_run";
    case NextStep::CheckReference:
        return "check_reference";
    }
    return "repeat_check_run";
}

bool TrimExpectedToHelp(double presentPercent, double readingError,
                        const std::optional<TrimSpread>& spread) {
    if (!spread || !std::isfinite(spread->percentP90) || !std::isfinite(presentPercent))
        return false;
    // Beyond ε = 1 the present vibration may be anything down to 0.
    const double least = std::max(0.0, 1.0 - readingError) * presentPercent;
    return spread->percentP90 < TrimGain * least;
}

bool PlacementMistake(Cause cause) {
    switch (cause) {
    case Cause::None:
    // The reference moved: no weight is misplaced; the phase mark is to be checked.
    case Cause::ReferenceShift:
        return false;
    case Cause::AnglesMirrored:
    case Cause::WrongPlane:
    case Cause::SensorReversed:
    case Cause::TrialWeightLeft:
    // A weight of the wrong mass or at the wrong radius is put right on the rotor.
    case Cause::WeightScale:
        return true;
    }
    return false;
}

NextStep DecideNextStep(const CheckFindings& f) {
    if (f.weightsMissing)
        return NextStep::CorrectPlacement;
    if (f.cause != Cause::None)
        return PlacementMistake(f.cause) ? NextStep::CorrectPlacement : NextStep::CheckReference;
    if (f.unexplained)
        return NextStep::CheckReference;
    const bool judged = f.verdict && *f.verdict != Verdict::NoTolerance;
    if (judged && *f.verdict == Verdict::Within)
        return NextStep::Finished;
    if (f.trimHelps)
        return NextStep::Trim;
    return judged ? NextStep::RepeatCheckRun : NextStep::Finished;
}

} // namespace rotekar::advice
