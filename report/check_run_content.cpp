/*
 * Repackages the job layer's check-run outcome for the report. The typed readings and the fitted
 * pieces are copied first, so they are kept even when the readings were refused. Then either the
 * refusal messages become the lines, or the judgement is copied and its printed section is split:
 * the leading conclusion lines go to content.conclusion, the rest to content.lines in the report's
 * wording, followed by the lines for the trim pieces.
 */
#include "check_run_content.h"

#include <variant>

#include "report_texts.h"
#include "texts/check_printer.h"
#include "texts/check_texts.h"
#include "texts/line_pattern.h"
#include "texts/piece_printer.h"

namespace rotekar::report {

CheckRunContent CheckRunOfJob(const job::CheckRunOutcome& check, const job::JobRequest& request,
                              const DecimalSymbol& decimalSymbol) {
    CheckRunContent content;
    // The request must have a check run: the optional is dereferenced without a test.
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
    content.judged = judged.advice;
    content.trimPieces = judged.trimPieces;
    content.conclusion = cli::ConclusionLines(judged.advice, decimalSymbol);
    std::vector<std::string> lines = cli::CheckLines(
        judged.advice, judged.runOne, request.settings.trialGrams.has_value(), decimalSymbol);
    // The conclusion and the next step open the first page in the report's own words; a
    // cause line that names none says nothing to the customer.
    const std::string noCause =
        cli::Fill(cli::CauseLine, {cli::CauseWords(judged.advice.diagnosis.named, decimalSymbol)});
    // Starting past the conclusion relies on CheckLines printing those same lines first. The match
    // with noCause is made before InReportWords changes the wording.
    for (std::size_t i = content.conclusion.size(); i < lines.size(); ++i) {
        if (judged.advice.diagnosis.named.cause == advice::Cause::None && lines[i] == noCause)
            continue;
        content.lines.push_back(InReportWords(std::move(lines[i])));
    }
    const std::vector<std::string> pieces =
        cli::PieceLines(judged.trimPieces, judged.moves, request.settings.trialGrams.has_value(),
                        request.settings.weightStep.has_value(), decimalSymbol);
    for (const std::string& line : pieces)
        content.lines.push_back(InReportWords(line));
    return content;
}

} // namespace rotekar::report
