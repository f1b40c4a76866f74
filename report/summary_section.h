// The report's opening pages: the job, the readings, the correction weights and the advice
// in short.
#pragma once

#include "page_flow.h"
#include "report_content.h"

namespace rotekar::report {

void PaintSummary(PageFlow& flow, const ReportContent& content, const QString& version);

} // namespace rotekar::report
