#include "report_document.h"

#include "appendix_content.h"
#include "conclusion_content.h"
#include "drawn_text.h"
#include "io/text_excerpt.h"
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
    if (content.general) {
        // A job of any size has no polar plot a plane: its rotor drawings, and then the
        // appendix, follow the summary wherever there is room, so that a one-plane job's
        // report is not a drawing alone on a page.
        for (int plane = 1; plane <= content.general->request.job.planes; ++plane) {
            flow.Advance(4);
            PaintGeneralPlaneDrawing(flow, content, plane);
        }
        const std::vector<std::string> appendix = AppendixParagraphs(content);
        if (!appendix.empty()) {
            flow.Advance(14);
            PaintAppendix(flow, appendix);
        }
        flow.Close();
        return flow.Page();
    } else {
        for (int plane = 1; plane <= PlaneCount; ++plane) {
            flow.NextPage();
            PaintPlanePage(flow, content, plane);
        }
    }
    // The engineer's figures, in words, after what the customer reads.
    const std::vector<std::string> appendix = AppendixParagraphs(content);
    if (!appendix.empty()) {
        flow.NextPage();
        PaintAppendix(flow, appendix);
    }
    flow.Close();
    return flow.Page();
}

} // namespace

QString DocumentTitle(const ReportContent& content) {
    // One line, nothing in it that acts: it is the running header and the PDF's title.
    QString title = Q(ProductName) + QStringLiteral(". ") + Q(ReportTitleText(content));
    for (const std::string* part : {&content.job.machine, &content.job.date}) {
        const std::string shown = cli::Excerpt(OneLineText(*part), JobMemberLimit);
        if (!shown.empty())
            title += QStringLiteral(" — ") + Q(shown);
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
