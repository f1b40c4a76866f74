// Exit statuses of rotekar-report beyond rotekar-calc's, which it shares for the same causes.
#pragma once

#include "io/exit_codes.h"

namespace rotekar::report {

enum ReportExitCode : int {
    ExitFontsMissing = 69, // the Liberation fonts cannot be loaded (EX_UNAVAILABLE)
    ExitCannotCreate = 73, // the report file cannot be written (EX_CANTCREAT)
};

} // namespace rotekar::report
