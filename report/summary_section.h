// The report's opening pages: the conclusion, the job, the rotor and its tolerance, the
// readings, the weights and the check run, the signatures; and its appendix page.
#pragma once

#include <string>
#include <vector>

#include "page_flow.h"
#include "report_content.h"

namespace rotekar::report {

void PaintSummary(PageFlow& flow, const ReportContent& content, const QString& version);

// The engineer's figures in words (AppendixParagraphs), on the flow's current page.
void PaintAppendix(PageFlow& flow, const std::vector<std::string>& paragraphs);

} // namespace rotekar::report
