// The engineer's figures in words, for the appendix page: what the reading error means for
// the weights, how well the planes separate, how strong the trial runs were, and the
// vibration the calculation leaves (a calculated figure, said to be one). Without Qt.
#pragma once

#include <string>
#include <vector>

#include "report_content.h"

namespace rotekar::report {

// One paragraph a finding; none without the advice.
std::vector<std::string> AppendixParagraphs(const ReportContent& content);

} // namespace rotekar::report
