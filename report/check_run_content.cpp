#include "check_run_content.h"

#include <variant>

#include "texts/check_printer.h"
#include "texts/piece_printer.h"

namespace rotekar::report {

CheckRunContent CheckRunOfJob(const job::CheckRunOutcome& check, const job::JobRequest& request,
                              const DecimalSymbol& decimalSymbol) {
    CheckRunContent content;
    content.typed = *request.checkRun;
    content.fitted = request.fitted;
    if (const auto* messages = std::get_if<std::vector<std::string>>(&check)) {
        content.lines = *messages;
        return content;
    }
    const job::JudgedCheckRun& judged = std::get<job::JudgedCheckRun>(check);
    content.runOne = judged.runOne;
    content.measured = judged.measured;
    content.predicted = judged.predicted;
    content.conclusion = cli::ConclusionLines(judged.advice, decimalSymbol);
    content.lines = cli::CheckLines(judged.advice, judged.runOne,
                                    request.settings.trialGrams.has_value(), decimalSymbol);
    const std::vector<std::string> pieces =
        cli::PieceLines(judged.trimPieces, judged.moves, request.settings.trialGrams.has_value(),
                        request.settings.weightStep.has_value(), decimalSymbol);
    content.lines.insert(content.lines.end(), pieces.begin(), pieces.end());
    return content;
}

} // namespace rotekar::report
