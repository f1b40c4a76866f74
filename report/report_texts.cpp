/*
 * Rewords calculator lines by the report's vocabulary and builds the page number line.
 */
#include "report_texts.h"

namespace rotekar::report {

std::string InReportWords(std::string line) {
    for (const WordChange& change : ReportVocabulary) {
        // The search resumes after the inserted text, so a replacement containing its own `from`
        // cannot loop forever.
        for (std::size_t at = line.find(change.from); at != std::string::npos;
             at = line.find(change.from, at + change.to.size()))
            line.replace(at, change.from.size(), change.to);
    }
    return line;
}

std::string PageNumberText(int page, int total) {
    return "Страница " + std::to_string(page) + " из " + std::to_string(total);
}

} // namespace rotekar::report
