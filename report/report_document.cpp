#include "report_document.h"

#include "page_flow.h"
#include "plane_page.h"
#include "qt_text.h"
#include "report_texts.h"
#include "summary_section.h"

namespace rotekar::report {

namespace {

int PaintPages(PageSink& sink, const ReportContent& content, const QString& version,
               int totalPages) {
    PageFlow flow(sink, DocumentTitle(content), totalPages);
    PaintSummary(flow, content, version);
    for (int plane = 1; plane <= PlaneCount; ++plane) {
        flow.NextPage();
        PaintPlanePage(flow, content, plane);
    }
    flow.Close();
    return flow.Page();
}

} // namespace

QString DocumentTitle(const ReportContent& content) {
    QString title = Q(ReportTitle);
    for (const std::string* part : {&content.job.machine, &content.job.date}) {
        if (!part->empty())
            title += QStringLiteral(" — ") + Q(*part);
    }
    return title;
}

int PaintReport(PageSink& sink, const ReportContent& content, const QString& version) {
    NullSink counting;
    const int pages = PaintPages(counting, content, version, 0);
    counting.Finish();
    return PaintPages(sink, content, version, pages);
}

} // namespace rotekar::report
