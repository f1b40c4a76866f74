// One page per plane: the polar plot of the runs with its legend, and the rotor's angle
// scale with the correction, the positions and the pieces to fit.
#pragma once

#include "page_flow.h"
#include "report_content.h"

namespace rotekar::report {

// `plane` 1-3; paints on the flow's current page, which it fills.
void PaintPlanePage(PageFlow& flow, const ReportContent& content, int plane);

// A job of any size: plane `plane`'s rotor drawing with its legend, about half a page high,
// below what is on the flow's page, or on the next page where it does not fit.
void PaintGeneralPlaneDrawing(PageFlow& flow, const ReportContent& content, int plane);

} // namespace rotekar::report
