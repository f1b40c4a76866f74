// The job layer's own texts (UTF-8): the names of the runs it reads apart from the 24
// readings, as the messages of their refused readings name them. The messages themselves
// are the calculation's.
#pragma once

#include <string>
#include <string_view>

#include "general_job.h"
#include "job/typed_run.h"

namespace rotekar::job {

inline constexpr std::string_view RunOneText = "пуск 1";
inline constexpr std::string_view CheckRunText = "контрольный пуск";

// "Vo1, контрольный пуск": a reading of a run read apart from the 24.
std::string TypedRunReadingName(std::string_view reading, RunName run);

// Why a job of any size has no correction, as every front end says it; empty for results and
// for a shape the reader should have refused.
std::string_view GeneralStatusMessage(advice::GeneralStatus status);

} // namespace rotekar::job
