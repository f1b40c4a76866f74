// A trim on a stored table: run 1 against an influence table stored from an earlier job,
// without trial runs. The sheet is rebuilt as run 1 and, for run k + 1, run 1 plus
// C(·, k)·m(k), so that the job's own calculation gives the correction (the stored table's
// correction exactly, up to rounding) and the advice reads the job as it reads any other.
#pragma once

#include <string_view>

#include "balancing_job.h"
#include "job/job_request.h"

namespace rotekar::job {

struct StoredTableJob {
    BalancingJob job;
    JobOutcome outcome;
};

// Refused run-1 readings give the messages the reading pass gives for run 1.
StoredTableJob CalculateOnStoredTable(const TypedRun& runOne, const StoredTable& stored,
                                      std::string_view decimalSymbol);

} // namespace rotekar::job
