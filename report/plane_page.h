// One page per plane: the polar plot of the runs with its legend, and the rotor's angle
// scale with the correction, the positions and the pieces to fit.
#pragma once

#include "page_flow.h"
#include "report_content.h"

namespace rotekar::report {

// `plane` 1-3; paints on the flow's current page, which it fills.
void PaintPlanePage(PageFlow& flow, const ReportContent& content, int plane);

} // namespace rotekar::report
