// The whole report painted onto a sink: the summary, then one page per plane, with the page
// count of a first pass that only lays the pages out.
#pragma once

#include <QString>

#include "page_sink.h"
#include "report_content.h"

namespace rotekar::report {

// The title the PDF carries and the pages repeat in their header.
QString DocumentTitle(const ReportContent& content);

// Returns the number of pages.
int PaintReport(PageSink& sink, const ReportContent& content, const QString& version);

} // namespace rotekar::report
