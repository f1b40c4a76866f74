// A trim request: run 1 against a stored influence table, without trial runs. The sheet is
// rebuilt as run 1 and, for run k + 1, run 1 plus C(·, k)·m(k), so that the job's own
// calculation gives the correction (the stored table's correction exactly, up to rounding)
// and the advice reads the job as it reads any other.
#pragma once

#include <string_view>

#include "balancing_job.h"
#include "jsonl/job_end_request.h"

namespace rotekar::cli {

struct StoredTableJob {
    BalancingJob job;
    JobOutcome outcome;
};

// `request` with run_1 and influence_table. Refused run-1 texts give the messages the reading
// pass gives for run 1.
StoredTableJob CalculateOnStoredTable(const JobEndRequest& request, std::string_view decimalSymbol);

} // namespace rotekar::cli
