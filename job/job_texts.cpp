/*
 * Words the names of separately read runs and the reasons a job of any size has no correction.
 */
#include "job/job_texts.h"

namespace rotekar::job {

std::string TypedRunReadingName(std::string_view reading, RunName run) {
    const std::string_view name = run == RunName::RunOne ? RunOneText : CheckRunText;
    return std::string(reading) + ", " + std::string(name);
}

// The returned views point at string literals, so they stay valid for the whole program. Results
// and InvalidShape share the empty text, so an empty answer alone does not prove that there is a
// correction.
std::string_view GeneralStatusMessage(advice::GeneralStatus status) {
    switch (status) {
    case advice::GeneralStatus::WeightsDoNotSpan:
        return "the trial runs' weights do not move every plane on its own: add a trial run "
               "with a weight in the plane that no run (or only a fixed mix of runs) moves";
    case advice::GeneralStatus::TableDeficient:
        return "the readings cannot tell the planes apart (two planes act alike on every "
               "sensor): measure at more points or speeds, or use larger trial weights";
    case advice::GeneralStatus::Overflow:
        return "a figure of the job lies beyond the range of numbers";
    case advice::GeneralStatus::Results:
    case advice::GeneralStatus::InvalidShape:
        break;
    }
    return {};
}

} // namespace rotekar::job
