#include "job/job_texts.h"

namespace rotekar::job {

std::string TypedRunReadingName(std::string_view reading, RunName run) {
    const std::string_view name = run == RunName::RunOne ? RunOneText : CheckRunText;
    return std::string(reading) + ", " + std::string(name);
}

} // namespace rotekar::job
