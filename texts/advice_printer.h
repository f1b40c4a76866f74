// The advice section of sheet mode and of rotekar-report: Russian lines after the six results (or
// the message), caption and figures separated by tabs, numbers in the "0.00" format with the
// decimal symbol.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "job_advice.h"

namespace rotekar::cli {

std::vector<std::string> AdviceLines(const advice::JobAdvice& advice,
                                     std::string_view decimalSymbol);

} // namespace rotekar::cli
