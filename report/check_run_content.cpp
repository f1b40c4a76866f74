#include "check_run_content.h"

#include <variant>

#include "options/check_run_judge.h"
#include "texts/check_printer.h"

namespace rotekar::report {

std::optional<CheckRunContent> JudgeCheckRun(const BalancingJob& job, const JobOutcome& outcome,
                                             const std::optional<advice::JobAdvice>& jobAdvice,
                                             const cli::JobEndRequest& request,
                                             const advice::AdviceSettings& settings,
                                             const DecimalSymbol& decimalSymbol,
                                             bool ownTrialRuns) {
    if (!request.checkRun || !jobAdvice || outcome.status != JobStatus::Results)
        return std::nullopt;
    CheckRunContent content;
    content.texts = *request.checkRun;
    content.fitted = request.fitted;
    auto judged =
        cli::JudgeCheckRun(cli::CheckRunJob{job, outcome, jobAdvice, settings, *request.checkRun,
                                            request.fitted, request.rotor, ownTrialRuns},
                           decimalSymbol);
    if (auto* messages = std::get_if<std::vector<std::string>>(&judged)) {
        content.lines = std::move(*messages);
        return content;
    }
    const cli::JudgedCheckRun& check = std::get<cli::JudgedCheckRun>(judged);
    content.runOne = check.runOne;
    content.measured = check.measured;
    content.predicted = check.predicted;
    content.lines =
        cli::CheckLines(check.advice, check.runOne, settings.trialGrams.has_value(), decimalSymbol);
    return content;
}

} // namespace rotekar::report
